#pragma once

#include <QString>

namespace kx4 {

// What a newly chosen command puts into an edit line of the program editor.
// The list entries are item positions; kNoItem leaves a list without a
// selection, kLastSpeed takes the speed of the line's last stored move.
struct CommandDefaults {
    static constexpr int kNoItem = -1;
    static constexpr int kLastSpeed = -2;

    QString data;
    QString subData;
    int speed = kNoItem;
    int timer = kNoItem;
    int endP = kNoItem;
    int both = kNoItem;
};

// The defaults of a command name; an empty or unknown name gives empty boxes
// and no selections.
CommandDefaults DefaultsFor(const QString& command);

}  // namespace kx4
