#pragma once

#include <QFileDevice>
#include <QString>

namespace kx4 {

struct DataFileImage;

// Saves the data file to path through a temporary file beside it that takes
// the file's place only once everything was written, so a save that fails part
// way (disk full, no permission) leaves the old file as it was. False with a
// text naming the file and the system's reason in *error and the kind of
// failure in *kind.
bool SaveDataFileAtomically(const QString& path, const DataFileImage& image, QString* error,
                            QFileDevice::FileError* kind = nullptr);

}  // namespace kx4
