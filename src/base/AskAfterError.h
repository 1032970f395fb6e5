#pragma once

#include <QString>

#include "base/Prompter.h"

namespace kx4 {

// A failure of the program's own work that the operator decides about: its
// number and description as the error box shows them ("Error No: 61  Disk full").
struct RunTimeError {
    int number = 0;
    QString description;
};

// The shared question after a run-time error: the error in a box of its own,
// then message `message` with Yes and No, No the default. Returns the answer;
// Yes means stop.
Answer AskAfterError(Prompter& prompter, const RunTimeError& error, int message);

// "Error No: 61  Disk full": the number after one blank, two blanks, the description.
QString RunTimeErrorText(const RunTimeError& error);

}  // namespace kx4
