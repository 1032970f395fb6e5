#pragma once

#include <functional>

#include "program/ProgramBlockEdit.h"

namespace kx4 {

class Host;
class ProgramTransfer;

// The one path by which edited program rows reach the controller: the
// editor's "Enter", the block edits and the position teach all send here.
// While the link is up each row of each changed half is written, polling
// paused around the writes; a row the controller
// does not acknowledge shows message 147 and marks its axis changed. While
// the link is down the axes are only marked changed.
//
// Writes never nest: the rows go through the host's one queue of single
// writes, so rows asked for while another write (a row or a parameter) is
// under way are sent after it, in the order asked.
class ProgramRowSender {
public:
    // Runs before each row that goes out, with its register.
    using Sending = std::function<void(int reg)>;

    ProgramRowSender(Host& host, ProgramTransfer& transfer);

    void SendRows(const EditedRows& rows, const Sending& sending = {});
    // One register of one axis.
    void SendRow(int axis, int reg);

    // A single write is under way (the caller is inside its wait).
    bool writing() const;

private:
    void sendNow(const EditedRows& rows, const Sending& sending);

    Host& host_;
    ProgramTransfer& transfer_;
};

}  // namespace kx4
