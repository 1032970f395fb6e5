#pragma once

#include "CliOptions.h"

namespace kx4cli {

class CliSession;

// upload FILE.kxd: parameters and programs of every axis into a data file,
// written only once everything was read (a failed upload leaves no file, or
// the old one as it was).
int RunUpload(CliSession& session, const CliOptions& options);

// download FILE.kxd: the file is read and checked before anything is sent;
// then parameters (and programs, when the file has them) are written and, unless
// told not to, read back and compared.
int RunDownload(CliSession& session, const CliOptions& options);

// diff FILE.kxd: the file is checked as for a download, then the controller
// is read (never written) and each setting and program row that differs is
// one line; --json gives the same for scripts. Exit 0 when they hold the
// same, 1 when they differ, 2 on any error.
int RunDiff(CliSession& session, const CliOptions& options);

}  // namespace kx4cli
