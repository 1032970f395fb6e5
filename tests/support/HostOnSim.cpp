#include "HostOnSim.h"

#include "base/AppSettings.h"

namespace kx4test {

bool HostOnSim::start(const QStringList& simArguments) {
    if (!sim.start(simArguments)) return false;
    kx4::AppSettings().setValue(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
    app = std::make_unique<kx4::Application>(port, prompter);
    app->setStyleChooser([] { return QString(); });
    return app->Main();
}

}  // namespace kx4test
