#pragma once

#include <QString>

#include "app/Prompter.h"

namespace kx4 {

// "Error No: 8005  Port Already Open": the box text of a run-time error.
QString ErrorNumberText(int errorNumber, const QString& description);

// The question after a failed step: shows "Error No:" with the error's number
// and description when there is one, then asks message n with Yes and No (No
// the default). Yes means: stop the operation.
Answer AskAfterError(Prompter& prompter, int message, int errorNumber = 0,
                     const QString& description = {});

}  // namespace kx4
