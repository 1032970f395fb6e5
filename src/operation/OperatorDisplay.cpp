#include "operation/OperatorDisplay.h"

#include "link/Host.h"

namespace kx4 {

void ClearErrorDisplay(Host& host) {
    host.link.ShowErrorCode({}, {});
}

void ShowOperatorError(Host& host, OperatorError error) {
    ShowOperatorError(host.state, host.display, error);
}

}  // namespace kx4
