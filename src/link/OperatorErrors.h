#pragma once

#include <QString>

namespace kx4 {

// The operator errors of the main window's error display: each has its
// three-digit code and the number of its message text.
enum class OperatorError {
    XAxisDriving,  // the busy check found X moving
    YAxisDriving,  // the busy check found Y moving
    NoAxisTicked,  // a home or program command with no axis ticked
    BadRegister,   // the program register is not 0 to 63
    NotNumber,     // a preset or Speed5 text that is not a number
    OutOfRange,    // a preset or Speed5 value outside its limits
};

QString OperatorErrorCode(OperatorError error);
int OperatorErrorMessage(OperatorError error);

}  // namespace kx4
