#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "CliOptions.h"
#include "InterruptWatcher.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "link/serial/QtSerialPort.h"
#include "parameters/ParameterStore.h"

namespace kx4cli {

// Nothing is shown: every box the core would show is kept as a line of text
// and answered with its default button.
class TextPrompter : public kx4::Prompter {
public:
    kx4::Answer show(const kx4::Prompt& prompt) override {
        texts << prompt.text;
        return prompt.defaultAnswer;
    }
    QStringList texts;
};

// One run of kx4cli on the controller: the real port, the host core without
// windows, Ctrl-C and the removal of the port's device.
class CliSession : public QObject {
    Q_OBJECT
public:
    explicit CliSession(const CliOptions& options, QObject* parent = nullptr);

    kx4::Host& host() { return host_; }
    // The host's copy of the parameters, as far as they were read.
    kx4::ParameterStore& parameters() { return parameters_; }
    TextPrompter& prompter() { return prompter_; }
    const InterruptWatcher& interrupt() const { return interrupt_; }
    bool removed() const { return removed_; }

    // The port and rate of this run: the options, else the saved settings
    // (COM1 and 9600 when there are none). False with the fault in *error
    // when the port names no port COM1 to COM16.
    bool choosePort(QString* error);
    // Probes the port with the baud fall-back, as the desktop program's
    // start-up does. False with one line saying why in *error.
    bool connectController(QString* error);
    // choosePort and connectController, the fault printed as one line. False
    // with the exit status in *status (2 for a bad port name, 1 for no
    // controller, 130 for Ctrl-C during the probe).
    bool open(int* status);
    // The device the chosen port maps to.
    QString device() const;

private:
    CliOptions options_;
    kx4::QtSerialPort port_;
    TextPrompter prompter_;
    kx4::ParameterStore parameters_;
    kx4::Host host_;
    InterruptWatcher interrupt_;
    bool removed_ = false;
};

// "kx4cli: " and the text, as one line on standard error.
void PrintError(const QString& text);

}  // namespace kx4cli
