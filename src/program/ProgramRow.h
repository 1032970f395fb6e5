#pragma once

#include <QString>

#include "link/ControllerState.h"

namespace kx4 {

// The cells of one axis in one register, in column order. Also the fields of
// an upload (0 Command, 1 Data, 2 Speed, 3 Timer, 4 End P, 5 Both).
struct ProgramRow {
    static constexpr int kFields = 6;
    enum Field { Command, Data, Speed, Timer, EndP, Both };

    QString command, data, speed, timer, endP, both;

    QString& field(int index);
    const QString& field(int index) const;
    bool operator==(const ProgramRow&) const = default;
};

// The columns of the program table. Column 0 is the register number; the X
// cells start at column 1 (Command, Data, Speed, Timer, End P, Both), the Y
// cells at column 7 (the same without Both).
namespace ProgramColumns {
constexpr int kRegister = 0;
constexpr int kFirstX = 1;
constexpr int kBothX = 6;
constexpr int kFirstY = 7;
constexpr int kLastY = 11;
constexpr int kCount = 12;
// The grid of the 1-axis model shows the register and the X cells without Both.
constexpr int kCountOneAxis = 6;
}  // namespace ProgramColumns

inline int ProgramColumn(int axis, int field) {
    return (axis == X ? ProgramColumns::kFirstX : ProgramColumns::kFirstY) + field;
}
// The number of cells an axis has: X has Both on the 2-axis model only.
inline int ProgramFieldCount(int axis, bool twoAxis) {
    return axis == X && twoAxis ? ProgramRow::kFields : ProgramRow::kFields - 1;
}

}  // namespace kx4
