#pragma once

#include <QString>

namespace kx4 {

// Text of a message number; an empty text for a number outside the table.
QString LoadMessage(int number);

}  // namespace kx4
