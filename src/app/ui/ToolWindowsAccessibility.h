#pragma once

namespace kx4 {

class FrmConnectionCheck;
class FrmTraffic;

// The accessible names of the traffic and connection check windows.
void applyAccessibleNames(FrmTraffic& window);
void applyAccessibleNames(FrmConnectionCheck& window);

}  // namespace kx4
