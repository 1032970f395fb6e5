#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "program/ui/PrgEditLine.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableView;

namespace kx4 {

class Host;
class OnLineLabel;
class PrgBlockEdits;
class ProgramUndo;
class ProgramStore;

// frmPrgEdit: the programs of both axes in a grid (a view of ProgramTable),
// edited one register at a time in two lines of edit controls, X above and Y
// below. "Enter" checks the row, stores it in the table and sends it (or
// marks the axis changed while the link is down); "Reset" reloads it. The
// Edit menu and the grid's keys cut, copy, paste, delete and insert blocks.
// Closing hides the window; it lives as long as the application.
class FrmPrgEdit : public QMainWindow {
    Q_OBJECT
public:
    FrmPrgEdit(Host& host, ProgramStore& programs, QWidget* parent = nullptr);
    ~FrmPrgEdit() override;

    // Lays the grid and the edit lines out for the model (12 or 6 columns).
    void GridSetUp();
    // The editor's share of the model set-up: the title, the Y line's
    // controls, the Both list and its label, then GridSetUp.
    void ApplyModel(const QString& titleModel, bool yEnabled);
    // The six legend labels from the parameters (the Y ones on the 2-axis model only).
    void RefreshLegend();

    // Register 0 selected and loaded, after the table was filled anew
    // (an upload or a data file): txtReg "0", VScroll1 0, grid row 1,
    // EditPrgRow(0). Pending edits of the old contents are dropped.
    void ResetToFirstRow();
    // After the position teach wrote register reg: the edit lines show it
    // when it is the register in txtReg.
    void ShowTaughtRow(int reg);

    // The routines of row editing.
    void EditPrgRow(int regNo);
    bool EnterEditedRow();
    void StoreEditedRow(int regNo);
    bool SelectEditRegister(int reg);
    // The grid's current cell changed: its register is selected and loaded.
    void GridRowColChange();

    // The register loaded in the edit lines; -1 makes the next selection load.
    int mEditRegNo = 0;
    bool editPending() const { return EditPending; }
    // While set, scroll-bar changes do not scroll the grid (rows are moving).
    bool BlockEditing = false;
    PrgBlockEdits& blockEdits() { return *blockEdits_; }
    ProgramUndo& undo() { return *undo_; }

    QTableView* MSFlexGrid1 = nullptr;
    std::array<QLabel*, 2> lblHead{};
    QLineEdit* txtReg = nullptr;
    QScrollBar* VScroll1 = nullptr;
    // cmbSet: the X line's lists, Both, then the Y line's lists.
    enum SetList {
        SetCommandX = 0,
        SetSpeedX = 1,
        SetTimerX = 2,
        SetEndPX = 3,
        SetBoth = 4,
        SetCommandY = 5,
        SetSpeedY = 6,
        SetTimerY = 7,
        SetEndPY = 8,
        SetListCount = 9
    };
    std::array<QComboBox*, SetListCount> cmbSet{};
    std::array<QLineEdit*, 2> txtData{};
    std::array<QLabel*, 2> lblHi{};
    std::array<QLineEdit*, 2> txtSubData{};
    enum EditButton { EditEnter = 0, EditReset = 1 };
    std::array<QPushButton*, 2> cmdEdit{};  // EditButton
    QPushButton* cmdClose = nullptr;
    OnLineLabel* lblOnLine = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblBoth = nullptr;
    QLabel* Label10 = nullptr;           // Speed-X
    QLabel* Label11 = nullptr;           // Timer-X
    QLabel* Label12 = nullptr;           // End.P-X
    QLabel* Label13 = nullptr;           // Speed-Y
    QLabel* Label14 = nullptr;           // Timer-Y
    QLabel* Label15 = nullptr;           // End.P-Y
    std::array<QAction*, 2> menuFile{};  // Open, Save
    std::array<QAction*, 6> menuEdit{};  // Cut, Copy, Paste, separator, Delete, Insert

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls as designed (FrmPrgEditLayout.cpp).
    QWidget* buildEditLines();
    QWidget* buildLegend();
    void buildMenus();

    bool withBoth(int line) const;
    void RegisterChanged();
    void RegisterLeft();
    void ScrollChanged(int value);
    void CommandChosen(int line);
    void ListChanged();
    void EnterClicked();
    // Selects grid row reg + 1 from column 1 to the last column.
    void selectGridRow(int reg);
    // Scrolls the grid so that register reg shows, last or first.
    void scrollGridTo(int reg);
    // The number txtReg holds, or -1.
    int shownRegister() const;

    Host& host_;
    ProgramStore& programs_;
    std::array<std::unique_ptr<PrgEditLine>, 2> lines_;
    std::array<int, 2> LastSpeedIndex{};
    bool EditPending = false;
    bool GridSyncing = false;
    bool movingGrid_ = false;
    bool placed_ = false;
    PrgBlockEdits* blockEdits_ = nullptr;
    ProgramUndo* undo_ = nullptr;
    QHBoxLayout* heads_ = nullptr;  // the Xaxis and Yaxis headings above the grid
};

}  // namespace kx4
