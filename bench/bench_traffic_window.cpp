// The program as kx4host builds it, for scripts/bench-polling: start-up,
// connection and status polling through the real port, and with --window the
// traffic window open on the polls as an operator would leave it.
//
//   bench_traffic_window [--window]
//
// Message boxes are not shown: each text goes to standard error and the
// box's default answer is taken (a healthy run shows none).
#include <QApplication>
#include <cstdio>

#include "app/ui/Application.h"
#include "base/Prompter.h"
#include "link/serial/QtSerialPort.h"

namespace {

class UnattendedPrompter : public kx4::Prompter {
public:
    kx4::Answer show(const kx4::Prompt& prompt) override {
        std::fprintf(stderr, "message box: %s\n", qPrintable(prompt.text));
        return prompt.defaultAnswer;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const bool window = QApplication::arguments().contains(QStringLiteral("--window"));
    kx4::QtSerialPort port;
    UnattendedPrompter prompter;
    kx4::Application app(port, prompter);
    if (!app.Main()) return 1;
    if (window) app.ShowTrafficWindow();
    return qapp.exec();
}
