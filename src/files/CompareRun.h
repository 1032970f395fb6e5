#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "files/DataCompare.h"

namespace kx4 {

struct TransferParts;

// What a comparison of a data file with the controller found.
struct CompareResult {
    QString fileName;
    QList<DataDifference> differences;
};

// Compares the named data file with the controller. The file is read and
// checked first, as a download would check it (not a data file, damaged,
// cut short, of the other model, rows that fail their checks): such a file
// is refused with its reason in *refusal and nothing is read from the
// controller. Then the registers of every axis are read by one run with its
// progress window, into an image only: no store, no editor and no state of
// the host changes. Empty when refused, failed (the run has said why) or
// cancelled.
std::optional<CompareResult> CompareRun(TransferParts& parts, const QString& fileName,
                                        QString* refusal);

}  // namespace kx4
