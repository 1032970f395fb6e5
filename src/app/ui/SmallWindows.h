#pragma once

#include <QDialog>
#include <QIcon>
#include <array>

class QLabel;
class QPushButton;

namespace kx4 {

// Shown while the program starts; any key press closes it.
class FrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    std::array<QLabel*, 1> Label2;
    QLabel* lblVersion;
    QLabel* lblPlatform;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "Please wait for a while try out Connection." while the link is probed.
class FrmConnectMsg : public QDialog {
    Q_OBJECT
public:
    explicit FrmConnectMsg(QWidget* parent = nullptr);
    QLabel* Label1;
};

// Asks the operator for the model when no controller answered.
class FrmSelStyle : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelStyle(QWidget* parent = nullptr);

    QLabel* Label1;
    std::array<QPushButton*, 2> cmdSelect;
    // "KX4S2AU", "KX4S1A", or empty when closed without a choice.
    QString chosenModel;
};

// The controller model, its firmware version and the program's version.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    FrmAbout(const QString& titleModel, const QString& versionText, QWidget* parent = nullptr);
    // The model and firmware version shown (again, when the window is raised).
    void showController(const QString& titleModel, const QString& versionText);

    QLabel* picIcon;
    QLabel* lblTitle;
    std::array<QLabel*, 2> lblVersion;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    static constexpr const char* kNoSysInfo = "現時点ではｼｽﾃﾑ情報を使用できません";

signals:
    // The system information tool could not be started.
    void sysInfoUnavailable(const QString& message);

private:
    void startSystemInformation();
};

}  // namespace kx4
