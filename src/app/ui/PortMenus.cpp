/*
 * Keeps the main window's port and rate menus in step with the link and carries out their clicks.
 * Port items 1 to kUsbItem and rate items 3 to 5 are wired to click handlers. The link's
 * portChecked and rateChecked signals set the check marks, and a port watcher shows and hides port
 * items as devices come and go. Changing port or rate while connected stops polling, waits for the
 * last poll reply, closes the link and probes again. When the connected device is removed or hangs
 * up, the link is closed once and the operator is told.
 */
#include "app/ui/PortMenus.h"

#include <QAction>
#include <QFileInfo>

#include "app/ui/MessageBox.h"
#include "base/Messages.h"
#include "base/PortNames.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "link/PortMap.h"
#include "link/SerialPort.h"
#include "operation/ui/FrmMain.h"

namespace kx4 {

namespace {

const QString kRateSuffix = QStringLiteral("BPS");

}  // namespace

PortMenus::PortMenus(Host& host, FrmMain& frmMain, QObject* parent)
    : QObject(parent),
      host_(host),
      main_(frmMain),
      watcher_([&host](int n) { return PortMap::device(n, host.settings); }) {
    for (int i = 1; i <= kUsbItem; ++i)
        connect(main_.menuPort[i], &QAction::triggered, this, [this, i] { PortItemClick(i); });
    for (int i = 3; i <= 5; ++i)
        connect(main_.menuBps[i], &QAction::triggered, this, [this, i] { RateItemClick(i); });
    connect(&host_.link, &Link::portChecked, this, &PortMenus::MenuPortChange);
    connect(&host_.link, &Link::rateChecked, this, &PortMenus::MenuBPSChange);
    connect(&watcher_, &PortWatcher::arrived, this, &PortMenus::DeviceArrived);
    connect(&watcher_, &PortWatcher::removed, this, &PortMenus::DeviceRemoved);
    connect(&host_.link, &Link::portHungUp, this, &PortMenus::PortHungUp);
}

void PortMenus::ScanPorts() {
    SerialPort& port = host_.port();
    // Each port item is shown if its device opened at 9600 or is busy. Closing before each try
    // means a scan also shuts any port that was open.
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        QAction* item = main_.menuPort[n];
        const QString device = PortMap::device(n, host_.settings);
        item->setStatusTip(device);
        port.close();
        const SerialPort::OpenResult result = port.open(device, 9600);
        // A port another program holds exists all the same.
        item->setVisible(result.error == 0 || result.error == SerialPort::kPortInUse);
        port.close();
    }
    // The USB item starts hidden; after this the watcher reports arrivals and removals.
    main_.menuPort[kUsbItem]->setVisible(false);
    watcher_.start();
}

void PortMenus::MenuPortChange(int index) {
    // Exactly the given index is checked; an index outside 1 to kUsbItem clears every mark.
    for (int i = 1; i <= kUsbItem; ++i) main_.menuPort[i]->setChecked(i == index);
}

void PortMenus::MenuBPSChange(const QString& rate) {
    for (int i = 3; i <= 5; ++i) {
        QAction* item = main_.menuBps[i];
        // Items are matched by caption: for example, the rate "9600" checks the item whose text is
        // "9600BPS".
        item->setChecked(item->text() == rate + kRateSuffix);
    }
}

void PortMenus::reprobe(int portNumber) {
    // Applying the model on the version reply is switched off for the probe and back on
    // afterwards, whatever the probe returns. Polling resumes only when the on-line display shows
    // the link is up.
    host_.dispatcher.setApplyModelOnVer(false);
    const ProbeOutcome probed = host_.link.OpenPortAndProbe(portNumber, host_.state.BaudRate());
    host_.dispatcher.setApplyModelOnVer(true);
    ShowLinkMessages(host_.prompter(), probed.messages);
    host_.link.ShowOnLine(probed.answered());
    if (host_.display.onLineShown()) host_.poller.setPollingEnabled(true);
}

void PortMenus::PortItemClick(int index) {
    const ControllerState& st = host_.state;
    // The USB item, whose index is above kPortCount, only closes a live link. It leaves the port
    // name unchanged but still moves the check mark and saves the setting.
    if (st.Connected()) {
        host_.link.CloseLink();
        if (index <= PortMap::kPortCount) {
            host_.poller.setPollingEnabled(false);
            host_.poller.WaitPollReply();
            reprobe(index);
        }
    }
    if (index <= PortMap::kPortCount) host_.link.setPortName(PortName(index));
    // The port name saved is the one read back from the state at this point.
    host_.settings.setPortName(st.PortName());
    MenuPortChange(index);
}

void PortMenus::RateItemClick(int index) {
    const ControllerState& st = host_.state;
    const QString caption = main_.menuBps[index]->text();
    // For example, the caption "9600BPS" minus the three suffix characters gives "9600".
    const QString rate = caption.left(caption.size() - kRateSuffix.size());
    const bool wasConnected = st.Connected();
    if (wasConnected) {
        // The question is message 122, then the program title, then message 123. Cancel is the
        // default, and any answer other than Ok leaves the link as it was.
        const QString notice =
            LoadMessage(122) + QLatin1String(MessageBox::kProgramTitle) + LoadMessage(123);
        const Answer answer = host_.prompter().show(
            {notice, PromptButtons::OkCancel, PromptIcon::Question, Answer::Cancel, {}});
        if (answer != Answer::Ok) {
            MenuBPSChange(st.BaudRate());  // the click toggled the item: put the marks back
            return;
        }
        host_.poller.setPollingEnabled(false);
        host_.poller.WaitPollReply();
        // The line must leave whole at the old rate before the port closes.
        host_.link.SendCommandAndDrain(QStringLiteral("SCI ") + rate + QStringLiteral(",8,1,0"));
        host_.link.CloseLink();
    }
    MenuBPSChange(rate);
    // Saved by the probe, once the controller answered at the new rate.
    host_.link.setBaudRate(rate);
    // Without a previous link, applying the model stays switched on during this probe.
    if (wasConnected) host_.dispatcher.setApplyModelOnVer(false);
    const ProbeOutcome probed =
        host_.link.OpenPortAndProbe(PortNumber(st.PortName()), st.BaudRate());
    host_.dispatcher.setApplyModelOnVer(true);
    ShowLinkMessages(host_.prompter(), probed.messages);
    host_.link.ShowOnLine(probed.answered());
    // Unlike reprobe, polling resumes here only when the controller answered.
    if (probed.answered() && host_.display.onLineShown()) host_.poller.setPollingEnabled(true);
}

void PortMenus::DeviceArrived(int portNumber) {
    // Numbers outside 1 to kPortCount, such as the USB item, are ignored.
    if (portNumber >= 1 && portNumber <= PortMap::kPortCount)
        main_.menuPort[portNumber]->setVisible(true);
}

void PortMenus::DeviceRemoved(int portNumber) {
    if (portNumber < 1 || portNumber > PortMap::kPortCount) return;
    QAction* item = main_.menuPort[portNumber];
    item->setVisible(false);
    // Only removing the checked port drops the link; removing any other port just hides its item.
    if (item->isChecked()) linkLost();
}

void PortMenus::PortHungUp() {
    const int portNumber = PortNumber(host_.state.PortName());
    const bool known = portNumber >= 1 && portNumber <= PortMap::kPortCount;
    // A device path that has vanished is handled as a removal, which hides the item and drops the
    // link if that item was checked.
    if (known && !QFileInfo::exists(PortMap::device(portNumber, host_.settings))) {
        DeviceRemoved(portNumber);
        return;
    }
    // The port failed but its device is still there: the link is gone, the item stays.
    linkLost();
}

void PortMenus::linkLost() {
    // Returning when already disconnected keeps a repeated report from showing a second message.
    if (!host_.state.Connected()) return;
    host_.poller.setPollingEnabled(false);
    host_.poller.WaitPollReply();
    // The directory watcher and the port's hang-up both report one removal;
    // the second may arrive during the wait and has then taken the link down.
    if (!host_.state.Connected()) return;
    host_.link.CloseLink();
    // The operator is told only after the link has been closed.
    host_.prompter().inform(LoadMessage(kDeviceRemoved), PromptIcon::Exclamation);
}

}  // namespace kx4
