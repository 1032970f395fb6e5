#pragma once

#include <QByteArray>
#include <QString>

#include "files/DataFileImage.h"

namespace kx4test {

// The image of a file with default settings on both axes and two program
// registers, as the program table holds them (with digit grouping).
inline kx4::DataFileImage exampleImage(const QString& modelName) {
    kx4::DataFileImage image;
    image.header = {modelName, QStringLiteral("V2.10"),
                    QDateTime(QDate(2026, 12, 11), QTime(9, 5))};
    image.axes = {kx4::DefaultAxisFileSettings(), kx4::DefaultAxisFileSettings()};
    image.program[0] = {"ABS", "1,000", "1", "0", "0", "0", "INC", "-500", "2", "0", "0"};
    image.program[1] = {"END", "", "", "", "", "", "END", "", "", "", ""};
    return image;
}

// Lines of a data file joined with CR LF, the last one ended too.
inline QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

}  // namespace kx4test
