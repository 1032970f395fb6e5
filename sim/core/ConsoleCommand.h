#pragma once

#include <QString>

namespace kx4sim {

// A command typed on the simulator's standard input, one per line:
//
//   fault SPEC        add a fault (see FaultPlan)
//   clear             remove all faults
//   input X|Y HH      input levels of an axis, status word bits 0..7 in hex
//   error X|Y EE [DD] error byte and detail byte of an axis, in hex
//   cn3 HHHH          parallel connector inputs (second INR word), in hex
//   baud N            the simulator's own line rate, as SCI would set it
//   hangup            close the pseudo-terminal as an unplugged adapter would
//   quit              end the simulator
struct ConsoleCommand {
    enum class Kind { Invalid, Fault, Clear, Input, Error, Connector, Baud, HangUp, Quit };

    Kind kind = Kind::Invalid;
    int axis = 0;
    quint32 value = 0;
    quint32 detail = 0;
    QString text;  // the fault spec, or why the line is invalid

    static ConsoleCommand parse(const QString& line);
};

}  // namespace kx4sim
