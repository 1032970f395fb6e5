#pragma once

#include <QObject>
#include <memory>

#include "program/ProgramBlockEdit.h"

class QEvent;

namespace kx4 {

class FrmEditMsg;
class FrmPrgEdit;
class Host;
class ProgramStore;

// The program editor's Edit menu and grid keys: Cut, Copy and Paste through
// the editor's own buffer, Delete and Insert of rows, on the block selected
// in the grid. Each refuses while the edit lines hold unstored changes
// (message 152); otherwise the working windows are locked and polling paused
// while the table changes and every changed row is sent (or its axis marked
// changed), with a notice window when more than four rows go out.
class PrgBlockEdits : public QObject {
    Q_OBJECT
public:
    PrgBlockEdits(Host& host, ProgramStore& programs, FrmPrgEdit& editor,
                  QObject* parent = nullptr);
    ~PrgBlockEdits() override;

    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void Insert();

    // A key event of the grid: Ctrl+X, Ctrl+C, Ctrl+V, Delete and Insert act
    // on release. True when the event was one of them.
    bool GridKey(QEvent* event);

    const ClipBuffer& clipBuffer() const { return ClipBuffer_; }
    // The notice window, once a block edit has shown it.
    FrmEditMsg* notice() const;

private:
    // The grid's selection as a block of registers and columns.
    ProgramBlock block() const;
    // Message 152 while edits are pending; else windows locked, polling paused.
    bool begin();
    void end();
    void ShowEditNotice(int first, int last, const QString& text);
    void send(const EditedRows& rows);
    void selectBlock(const ProgramBlock& block);

    Host& host_;
    ProgramStore& programs_;
    FrmPrgEdit& editor_;
    ClipBuffer ClipBuffer_;
    // A window of its own: as a child of the editor, which a block edit
    // disables, it would be drawn disabled as well.
    std::unique_ptr<FrmEditMsg> frmEditMsg_;
};

}  // namespace kx4
