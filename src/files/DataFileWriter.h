#pragma once

#include <QString>

class QIODevice;

namespace kx4 {

struct DataFileHeader;
struct DataFileImage;

// Line 1 of a data file: "# KX4S2AU-<version> Data File   11-Dec-26  14:05",
// the date with English month names whatever the locale.
QString DataFileHeaderLine(const DataFileHeader& header);

// Writes the whole data file to an open device, every line ended by CR LF.
// The header's model name decides the format: the 1-axis model writes five X
// cells per program line and no Y half; both models write both axis sections.
// False with the device's error text in *error when a write fails.
bool WriteDataFile(QIODevice& device, const DataFileImage& image, QString* error);

}  // namespace kx4
