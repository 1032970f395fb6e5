#pragma once

#include "CliOptions.h"

namespace kx4cli {

class CliSession;

// status [--watch] [--json]: one round of the status polls (positions,
// speeds, executing registers, status words, error codes) of every axis,
// shown as a table or one JSON object a line; --watch repeats until Ctrl-C.
int RunStatus(CliSession& session, const CliOptions& options);

}  // namespace kx4cli
