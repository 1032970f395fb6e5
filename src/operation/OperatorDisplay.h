#pragma once

#include "link/OperatorErrors.h"

namespace kx4 {

class Host;

// ShowErrorCode with two empty texts: clears an operator or link error (an
// axis error stays shown).
void ClearErrorDisplay(Host& host);
// Writes an operator error code with its text, over an axis error as well.
void ShowOperatorError(Host& host, OperatorError error);

}  // namespace kx4
