#pragma once

#include <QObject>

#include "link/PortWatcher.h"

namespace kx4 {

class FrmMain;
class Host;

// The port and baud-rate items of the Option menu: which ports are shown,
// what choosing a port or a rate does to the link (a rate choice while on
// line also moves the controller to it), and what happens when the device of
// a port arrives or goes away.
class PortMenus : public QObject {
    Q_OBJECT
public:
    static constexpr int kUsbItem = 17;

    PortMenus(Host& host, FrmMain& frmMain, QObject* parent = nullptr);

    void ScanPorts();
    void MenuPortChange(int index);
    void MenuBPSChange(const QString& rate);

    void PortItemClick(int index);
    void RateItemClick(int index);
    void DeviceArrived(int portNumber);
    // The watcher's notice: the item goes, and the link with it if it is the marked port.
    void DeviceRemoved(int portNumber);
    // The open port hung up: a removal when its device went away; otherwise
    // only the link goes down and the item stays.
    void PortHungUp();

    PortWatcher& watcher() { return watcher_; }

private:
    // Probes again without re-running the model set-up, and restarts polling on success.
    void reprobe(int portNumber);
    // Polling stops and the link closes, once per link, with message 118.
    void linkLost();

    Host& host_;
    FrmMain& main_;
    PortWatcher watcher_;
};

}  // namespace kx4
