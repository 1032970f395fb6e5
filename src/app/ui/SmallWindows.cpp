/*
 * Builds in code the small windows of start-up and information: the splash, the wait message, the
 * model choice and the About box. Each constructor sets object names on its controls before
 * calling applyAccessibleNames, which finds the controls by those names, so a rename must be made
 * in both places. FrmSelStyle stores the chosen model string and then accepts, and the caller
 * reads it after the dialog returns. FrmAbout can be refreshed through showController. Its System
 * Information button launches the first desktop tool that starts, and emits sysInfoUnavailable
 * when none does.
 */
#include "app/ui/SmallWindows.h"

#include "app/ui/SmallWindowsAccessibility.h"
#include "base/ProgramVersion.h"
#include "link/ModelRule.h"
#include "widgets/ProgramIcon.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace kx4 {

namespace {

// Only a title and a close button: these fixed windows get no minimise or maximise buttons.
constexpr Qt::WindowFlags kFixedDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A horizontal rule. The stylesheet colour is the colour its line is drawn in.
QFrame* line(QWidget* parent, const QColor& colour) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    frame->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return frame;
}

}  // namespace

// A frameless tool window (not in the task bar) rather than a splash type,
// which window managers keep on top: the connection error and the model
// selection that follow during start-up must not hide behind it.
FrmSplash::FrmSplash(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAutoFillBackground(true);
    // The selector with the object name keeps the dark background to this window itself.
    setStyleSheet(QStringLiteral("QDialog#frmSplash { background-color: rgb(128,64,64); }"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(programIcon().pixmap(64, 64));
    // Scaled contents in a fixed 64×64 label make the pixmap fill it exactly.
    Image1->setScaledContents(true);
    Image1->setFixedSize(64, 64);
    Label1 = new QLabel(QStringLiteral("Motion Controller"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont italic = Label1->font();
    italic.setItalic(true);
    Label1->setFont(italic);
    Label2[0] = new QLabel(QStringLiteral("KX4S1A/S2AU"), this);
    Label2[0]->setObjectName(QStringLiteral("Label2_0"));
    // Family, 28 points, bold, and italic set to true.
    QFont big(QStringLiteral("Serif"), 28, QFont::Bold, true);
    Label2[0]->setFont(big);
    Label2[0]->setStyleSheet(QStringLiteral("color: orange;"));
    lblVersion = new QLabel(QStringLiteral("Version ") + ProgramVersion(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblPlatform = new QLabel(this);
    lblPlatform->setObjectName(QStringLiteral("lblPlatform"));
    // The labels other than the orange model name are white on the dark background.
    for (QLabel* l : {Label1, lblVersion, lblPlatform})
        l->setStyleSheet(QStringLiteral("color: white;"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Label1);
    layout->addLayout(top);
    layout->addWidget(line(this, QColor(0, 160, 0)));
    layout->addWidget(Label2[0]);
    layout->addWidget(line(this, QColor(0, 96, 0)));
    layout->addWidget(lblVersion);
    layout->addWidget(lblPlatform);
    // Called last, when every object name it looks for exists.
    applyAccessibleNames(*this);
}

// Any key closes the splash, Escape included. The key itself is not passed on.
void FrmSplash::keyPressEvent(QKeyEvent*) {
    close();
}

FrmConnectMsg::FrmConnectMsg(QWidget* parent) : QDialog(parent, kFixedDialog) {
    setObjectName(QStringLiteral("frmConnectMsg"));
    setWindowTitle(QStringLiteral("Message"));
    setWindowIcon(programIcon());
    Label1 = new QLabel(QStringLiteral("Please wait for a while try out Connection."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
}

FrmSelStyle::FrmSelStyle(QWidget* parent) : QDialog(parent, kFixedDialog) {
    setObjectName(QStringLiteral("frmSelStyle"));
    setWindowTitle(QStringLiteral("Select Style"));
    setWindowIcon(programIcon());
    Label1 = new QLabel(QStringLiteral("Please select ") + QString(kTwoAxisModelCode) +
                            QStringLiteral(" or ") + QString(kOneAxisModelCode),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Both arrays share their index: button 0 shows the two-axis code and yields "KX4S2AU", and
    // button 1 shows the one-axis code and yields "KX4S1A".
    const std::array<QString, 2> captions{kTwoAxisModelCode, kOneAxisModelCode};
    const std::array<QString, 2> models{QStringLiteral("KX4S2AU"), QStringLiteral("KX4S1A")};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdSelect[i] = new QPushButton(captions[i], this);
        cmdSelect[i]->setObjectName(QStringLiteral("cmdSelect_%1").arg(i));
        buttons->addWidget(cmdSelect[i]);
        // Each lambda captures its own copy of the model. chosenModel is set before accept(), so
        // it is filled when exec() returns Accepted. Closing the window without a button leaves it
        // untouched.
        connect(cmdSelect[i], &QPushButton::clicked, this, [this, model = models[i]] {
            chosenModel = model;
            accept();
        });
    }
    // Enter picks the two-axis model.
    cmdSelect[0]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    applyAccessibleNames(*this);
}

FrmAbout::FrmAbout(const QString& titleModel, const QString& versionText, QWidget* parent)
    : QDialog(parent, kFixedDialog) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(programIcon());
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(programIcon().pixmap(32, 32));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion[0] = new QLabel(this);
    // The program version is fixed at construction, while lblVersion[0] is filled by
    // showController.
    lblVersion[1] = new QLabel(QStringLiteral("Version for app : ") + ProgramVersion(), this);
    lblVersion[0]->setObjectName(QStringLiteral("lblVersion_0"));
    lblVersion[1]->setObjectName(QStringLiteral("lblVersion_1"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("System Infomation(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::startSystemInformation);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion[0]);
    texts->addWidget(lblVersion[1]);
    top->addLayout(texts);
    layout->addLayout(top);
    auto* sep = new QFrame(this);
    sep->setFrameShape(QFrame::HLine);
    layout->addWidget(sep);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    layout->addLayout(buttons);
    applyAccessibleNames(*this);
    // Called after lblTitle and lblVersion[0] exist, since it writes to both.
    showController(titleModel, versionText);
}

void FrmAbout::showController(const QString& titleModel, const QString& versionText) {
    // For example, titleModel "KX4S2AU" gives the window title "Version Infomation KX4S2AU".
    setWindowTitle(QStringLiteral("Version Infomation") + QLatin1Char(' ') + titleModel);
    lblTitle->setText(titleModel);
    // An empty version text is shown as a row of dashes, not as a bare "Version : ".
    lblVersion[0]->setText(QStringLiteral("Version : ") +
                           (versionText.isEmpty() ? QStringLiteral("----------") : versionText));
}

// Tries each tool in turn. findExecutable searches PATH, and the first tool that starts detached
// ends the search, so it outlives this window.
void FrmAbout::startSystemInformation() {
    // The desktop's own system information tools, in order of preference.
    for (const char* tool :
         {"hardinfo", "gnome-system-monitor", "ksysguard", "xfce4-taskmanager"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
        // A tool that is found but fails to start does not stop the loop: the next one is tried.
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return;
    }
    // Emitted only when every tool was missing or failed to start. The text is built from the
    // UTF-8 bytes of kNoSysInfo.
    emit sysInfoUnavailable(QString::fromUtf8(kNoSysInfo));
}

}  // namespace kx4
