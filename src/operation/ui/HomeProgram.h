#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace kx4 {

class CommandBracket;
class FrmMain;
class Host;
class OperationPanel;

// The "Home Search" and "Program" groups: the axis check boxes, the home
// Run and Stop buttons, the program Run, Step and Stop buttons, the register
// box with its scroll bar, and the status labels. The program buttons decide
// what to send from the status labels, so the labels are state.
class HomeProgram : public QObject {
    Q_OBJECT
public:
    HomeProgram(Host& host, FrmMain& frmMain, OperationPanel& panel, QObject* parent = nullptr);

    void HomeRun();
    void HomeStop();
    void ProgramRun();
    void ProgramStep();
    void ProgramStop();

    void RegisterChanged();
    void RegisterLeft();
    void ScrollChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Group { Home, Program };
    // "X", "Y" or "XY"; nothing (after showing 503) when no axis is ticked.
    std::optional<QString> selectAxes(Group group);
    // The register of a Run or Step; nothing (after showing 504) when unusable.
    std::optional<int> commandRegister();
    // An axis left out of a Run or Step that has no program status forgets its register.
    void forgetUnselected(int axis);
    // The chosen axes of a program command in order (X only on the 1-axis
    // model); an axis left out forgets its register display when idle.
    QList<int> programAxes(const QString& axes);
    // Run or Step of both axes with one line.
    void startProgramBoth(CommandBracket& bracket, const QString& line, const QString& status);
    void startProgramAxis(CommandBracket& bracket, int axis, const QString& line,
                          const QString& status);

    Host& host_;
    FrmMain& main_;
    OperationPanel& panel_;
};

}  // namespace kx4
