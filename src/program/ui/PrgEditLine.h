#pragma once

#include <QString>

#include "program/ProgramRow.h"
#include "program/ProgramValidation.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kx4 {

// Selects the item whose text, blanks removed, is setText without blanks;
// true when one matched. An empty text, or one that matches nothing, leaves
// the list without a selection.
bool ComboSelectChang(QComboBox* ChgCmb, const QString& setText);

// One line of the program editor's edit controls (X above, Y below): the
// command list, the data and sub data boxes with the dash between them, and
// the Speed, Timer and End P lists, and on X of the 2-axis model the Both
// list. It enables what the command uses, puts a new command's defaults in
// and keeps the values that stood before the command was first changed.
class PrgEditLine {
public:
    struct Controls {
        QComboBox* command = nullptr;
        QLineEdit* data = nullptr;
        QLabel* dash = nullptr;
        QLineEdit* subData = nullptr;
        QComboBox* speed = nullptr;
        QComboBox* timer = nullptr;
        QComboBox* endP = nullptr;
        QComboBox* both = nullptr;  // X only
    };

    explicit PrgEditLine(const Controls& controls) : c_(controls) {}

    const Controls& controls() const { return c_; }
    QString command() const;

    // Enables, sizes and shows the controls the selected command uses.
    // withBoth: the Both list belongs to this line (X of the 2-axis model).
    void ApplyEnabling(bool withBoth);
    // The axis's cells into the controls; no defaults, nothing saved.
    void Load(const ProgramRow& row, bool withBoth);
    // The selected command's defaults (EditCommandDataInit); lastSpeed is
    // the Speed position of the line's last stored move.
    void EditCommandDataInit(int lastSpeed, bool withBoth);
    // SaveCommandData and GetCommandData: the values before a command change.
    void SaveCommandData(bool withBoth);
    void GetCommandData(bool withBoth);
    bool CommandDataSaved = false;

    // The entries the checks read.
    ProgramInput input(bool withBoth) const;

private:
    struct Saved {
        QString data, subData;
        int speed = -1, timer = -1, endP = -1, both = -1;
    };
    void setValues(const Saved& values, bool withBoth);

    Controls c_;
    Saved saved_;
};

}  // namespace kx4
