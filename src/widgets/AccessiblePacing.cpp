#include "widgets/AccessiblePacing.h"

namespace kx4 {

qint64 AccessiblePacing::waitBeforeAnnouncing(qint64 nowMs) const {
    if (lastMs_ < 0 || nowMs - lastMs_ >= gapMs_) return 0;
    // A clock that went back waits no longer than one gap.
    if (nowMs < lastMs_) return gapMs_;
    return lastMs_ + gapMs_ - nowMs;
}

}  // namespace kx4
