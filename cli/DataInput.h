#pragma once

#include <QByteArray>
#include <QString>

namespace kx4cli {

class InterruptWatcher;

// Reads the whole of a data file once, before the port is opened: a regular
// file, a named pipe (waiting for its writer) or standard input ("-"). Waits
// in the event loop, so Ctrl-C ends the wait. False with one line saying why
// in *error, and *interrupted set when Ctrl-C ended it.
bool ReadDataInput(const QString& path, const InterruptWatcher& interrupt, QByteArray* bytes,
                   QString* error, bool* interrupted);

// How the file is named in messages: its path, or "standard input".
QString DataInputName(const QString& path);

}  // namespace kx4cli
