/*
 * Starts the simulator, adding --link with this test's own link path when OwnLink is chosen. It
 * then sets the COM1 entry of the application settings to that link or to the pseudo-terminal,
 * creates the Application on the real port with the recording prompter, and returns the result of
 * its start-up.
 */
#include "HostOnSim.h"

#include "base/AppSettings.h"

namespace kx4test {

bool HostOnSim::start(const QStringList& simArguments, Device device) {
    const bool viaLink = device == Device::OwnLink;
    const QStringList linkArguments{QStringLiteral("--link"), sim.linkPath()};
    if (!sim.start(viaLink ? simArguments + linkArguments : simArguments)) return false;
    kx4::AppSettings().setValue(QStringLiteral("Ports"), QStringLiteral("COM1"),
                                viaLink ? sim.linkPath() : sim.ptyPath());
    app = std::make_unique<kx4::Application>(port, prompter);
    // The style chooser returns an empty string, so no style has to be picked by hand.
    app->setStyleChooser([] { return QString(); });
    return app->Main();
}

}  // namespace kx4test
