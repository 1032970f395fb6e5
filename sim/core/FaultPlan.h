#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace kx4sim {

// Faults the simulator injects into its replies, for testing the host.
//
// A fault is written NAME or NAME=ARGS; numbers come first in ARGS and an
// optional command prefix last, which limits the fault to command lines
// that begin with it ("POS", "IXR", "IXR X7F"):
//
//   silence[=PREFIX]         no reply at all
//   nth=N[,PREFIX]           only every N-th matching command is answered
//   delay=MS[,PREFIX]        the reply starts MS milliseconds late
//   late=MS[,PREFIX]         once: the reply to the first matching command
//                            comes MS milliseconds late, after the replies to
//                            the commands sent meanwhile (an answer that
//                            arrives when the host has moved on)
//   garbage[=PREFIX]         the reply is replaced by a line of noise
//   overlong[=PREFIX]        the reply is padded to 60 characters
//   split=PIECES,MS[,PREFIX] the reply goes out in PIECES parts, MS apart
//   ignore[=PREFIX]          register writes (IXS, IHS) are answered as if
//                            written, but the register keeps its old value
//
// Faults add up: "delay=50,POS" and "split=3,10" together delay and split
// the POS reply.
class FaultPlan {
public:
    // One write of a reply: wait delayMs, then write bytes.
    struct Piece {
        QByteArray bytes;
        int delayMs = 0;
        // Goes out on its own time, not behind the replies queued after it.
        bool outOfTurn = false;
    };

    // Adds one fault; on a malformed text returns false and says why.
    bool add(const QString& spec, QString* error = nullptr);
    void clear() { faults_.clear(); }
    bool isEmpty() const { return faults_.empty(); }

    // Whether `command` is a register write that an ignore fault swallows.
    bool ignoresWrite(const QString& command) const;

    // How the reply to `command` goes out, CR included. Empty: not sent.
    std::vector<Piece> plan(const QString& command, const QString& reply);

private:
    enum class Kind { Silence, Nth, Delay, Garbage, Overlong, Split, Ignore, Late };
    struct Fault {
        Kind kind = Kind::Silence;
        int a = 0;
        int b = 0;
        QString prefix;
        int seen = 0;
    };

    std::vector<Fault> faults_;
};

}  // namespace kx4sim
