#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "FakeSerialPort.h"
#include "RecordingPrompter.h"
#include "RegisterControllerFake.h"
#include "link/Host.h"
#include "parameters/ParameterStore.h"
#include "program/ProgramStore.h"
#include "program/ui/FrmPrgEdit.h"

// The program editor on a host with a fake port and a register controller
// behind it, set up for a model; connected unless told otherwise. The link
// label stays "Off Line", so polling never runs and every line written
// comes from the test's action.
struct PrgEditRig {
    explicit PrgEditRig(const QString& model = QStringLiteral("KX4S2AU"), bool connected = true) {
        port.open(QStringLiteral("fake"), 9600);
        QApplication::setKeyboardInputInterval(30);
        if (connected) host.link.versionHeard();
        host.dispatcher.setModelName(model);
        host.poller.setCommandWait(1);
        editor = std::make_unique<kx4::FrmPrgEdit>(host, programs);
        editor->ApplyModel(model, model.left(5) != QLatin1String("KX4S1"));
        editor->show();
        QApplication::setActiveWindow(editor.get());
        port.written.clear();
    }

    kx4::FrmPrgEdit& window() { return *editor; }
    kx4::ProgramTable& table() { return programs.table; }
    const kx4::ControllerState& state() const { return host.state; }
    kx4::ParameterStore& params() { return parameters; }

    QStringList takeWritten() {
        QStringList lines = port.written;
        port.written.clear();
        return lines;
    }

    // The operator picks a command or list item by typing its text on the list
    // (after a pause, so that the list starts a new search).
    static void choose(QComboBox* list, const QString& text) {
        QTest::qWait(QApplication::keyboardInputInterval() + 20);
        list->setFocus();
        QTest::keyClicks(list, text);
        QCOMPARE(list->currentText(), text);
    }
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void selectRegister(int reg) { type(editor->txtReg, QString::number(reg)); }
    void enter() { QTest::mouseClick(editor->cmdEdit[0], Qt::LeftButton); }
    // Selects a block of the grid from one corner to the other.
    void selectBlock(int reg1, int column1, int reg2, int column2) {
        QTableView* grid = editor->MSFlexGrid1;
        const QModelIndex from = programs.table.index(reg1, column1);
        const QModelIndex to = programs.table.index(reg2, column2);
        grid->setCurrentIndex(from);
        grid->selectionModel()->select(QItemSelection(from, to),
                                       QItemSelectionModel::ClearAndSelect);
    }
    void trigger(const QString& actionName) {
        auto* action = editor->findChild<QAction*>(actionName);
        if (!action) qFatal("no action %s", qPrintable(actionName));
        action->trigger();
    }

    kx4test::FakeSerialPort port;
    kx4test::RecordingPrompter prompter;
    kx4test::RegisterControllerFake controller{port};
    kx4::ParameterStore parameters;
    kx4::Host host{port, prompter, parameters};
    kx4::ProgramStore programs{host};
    std::unique_ptr<kx4::FrmPrgEdit> editor;
};
