#include <QApplication>

#include "app/ui/Application.h"
#include "app/ui/MessageBox.h"
#include "link/serial/QtSerialPort.h"
#include "operation/ui/FrmMain.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    kx4::QtSerialPort port;
    kx4::MessageBox messageBox;
    kx4::Application app(port, messageBox);
    messageBox.setParentWindow(&app.frmMain());
    if (!app.Main()) return 0;
    return qapp.exec();
}
