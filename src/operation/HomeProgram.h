#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace kx4 {

class CommandBracket;
class Host;
class PanelEnabling;
class PanelModel;

// The "Home Search" and "Program" groups: home Run and Stop, program Run,
// Step and Stop for the axes ticked in the panel model, with the register
// chosen there. The program commands decide what to send from the program
// status of each axis, which they keep in the model.
class HomeProgram : public QObject {
    Q_OBJECT
public:
    HomeProgram(Host& host, PanelModel& model, PanelEnabling& enabling, QObject* parent = nullptr);

    void HomeRun();
    void HomeStop();
    void ProgramRun();
    void ProgramStep();
    void ProgramStop();

private:
    enum class Group { Home, Program };
    // "X", "Y" or "XY"; nothing (after showing 503) when no axis is ticked.
    std::optional<QString> selectAxes(Group group);
    // The register of a Run or Step; nothing (after showing 504) when unusable.
    std::optional<int> commandRegister();
    // The program register and the ticked axes of a run or step, once the
    // link is up and both are valid (each shows its error otherwise).
    struct ProgramTarget {
        int reg;
        QString axes;
    };
    std::optional<ProgramTarget> programTarget();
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
    PanelModel& model_;
    PanelEnabling& enabling_;
};

}  // namespace kx4
