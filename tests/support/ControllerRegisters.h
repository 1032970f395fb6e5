#pragma once

#include <QStringList>

namespace kx4 {
class Host;
}

namespace kx4test {

// Every parameter and program register of both axes, read through the host
// with polling paused, as "X7a=00000014" (empty data when unanswered).
QStringList ReadEveryRegister(kx4::Host& host);

}  // namespace kx4test
