#pragma once

#include <QObject>
#include <functional>

#include "program/ProgramBlockEdit.h"
#include "program/ProgramTransfer.h"

namespace kx4 {

class Host;

// The one path by which edited program rows reach the controller: the
// editor's "Enter", the block edits and the position teach all send here.
// While the link is up each row of each changed half is written, polling
// paused around the writes; a row the controller does not acknowledge marks
// its axis changed and is reported (message 147) for a window to show. While
// the link is down the axes are only marked changed.
//
// Writes never nest: the rows go through the host's one queue of single
// writes, so rows asked for while another write (a row or a parameter) is
// under way are sent after it, in the order asked.
class ProgramRowSender : public QObject {
    Q_OBJECT
public:
    // Runs before each row that goes out, with its register.
    using Sending = std::function<void(int reg)>;

    ProgramRowSender(Host& host, ProgramTransfer& transfer, QObject* parent = nullptr);

    void SendRows(const EditedRows& rows, const Sending& sending = {});
    // One register of one axis.
    void SendRow(int axis, int reg);

    // A single write is under way (the caller is inside its wait).
    bool writing() const;

signals:
    // A row was not acknowledged; the outcome holds the message to show.
    void rowFailed(const kx4::ProgramOutcome& outcome);

private:
    void sendNow(const EditedRows& rows, const Sending& sending);

    Host& host_;
    ProgramTransfer& transfer_;
};

}  // namespace kx4
