/*
 * Thin wrappers that pass the panel's error display requests on to the host's link.
 */
#include "operation/OperatorDisplay.h"

#include "link/Host.h"

namespace kx4 {

void ClearErrorDisplay(Host& host) {
    host.link.ShowErrorCode({}, {});
}

void ShowOperatorError(Host& host, OperatorError error) {
    host.link.ShowOperatorError(error);
}

}  // namespace kx4
