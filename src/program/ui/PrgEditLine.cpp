/*
 * Drives one axis line of the program editor's edit controls. Combo lists are matched by text with
 * all whitespace ignored. The controls a command uses are enabled and sized. A row's cells are
 * split into the boxes, a command's defaults are filled in, and the values from before a command
 * change are kept and put back. The entries are read out again for the checks. ApplyEnabling,
 * EditCommandDataInit and input all read the command list's current selection, so the command must
 * be selected before they run.
 */
#include "program/ui/PrgEditLine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "program/ProgramCommands.h"
#include "program/ProgramEditDefaults.h"
#include "program/ui/DataBoxText.h"
#include "widgets/Twips.h"

namespace kx4 {

namespace {

// Widths of the data box: the wide one when the command takes a single value, the narrow one when
// a sub data box follows it.
constexpr int kWideDataTwips = 1212;
constexpr int kNarrowDataTwips = 372;

// The sub data box of a pair command: its width and how many characters it takes.
struct SubDataShape {
    int twips;
    int maxLength;
};
// For example, IJP gets a 350-twip box holding 2 characters and OUT gets 200 and 1; any other pair
// command gets 612 and 5.
SubDataShape subDataShape(ProgramCommand command) {
    switch (command) {
        case ProgramCommand::IJP:
            return {350, 2};
        case ProgramCommand::OUT:
            return {200, 1};
        default:
            break;
    }
    return {612, 5};
}

QString withoutBlanks(const QString& text) {
    QString plain = text;
    // Every whitespace character is removed, including inner ones, so "J P" and "JP" compare
    // equal.
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    return plain;
}

}  // namespace

// When several items match, the first one wins.
bool ComboSelectChang(QComboBox* ChgCmb, const QString& setText) {
    const QString wanted = withoutBlanks(setText);
    if (!wanted.isEmpty()) {
        for (int i = 0; i < ChgCmb->count(); ++i) {
            if (withoutBlanks(ChgCmb->itemText(i)) != wanted) continue;
            ChgCmb->setCurrentIndex(i);
            return true;
        }
    }
    // Index -1 makes command() and input() read this list as empty.
    ChgCmb->setCurrentIndex(-1);
    return false;
}

QString PrgEditLine::command() const {
    return c_.command->currentIndex() < 0 ? QString() : c_.command->currentText();
}

// With no known command, spec is null and every flag is false, so only the command list stays
// usable.
void PrgEditLine::ApplyEnabling(bool withBoth) {
    const ProgramCommandSpec* spec = FindProgramCommand(command());
    const bool data = spec && spec->data != DataKind::None;
    const bool pair = spec && spec->pairData();
    const bool move = spec && spec->moveFlags;
    const bool endP = spec && (spec->moveFlags || spec->homeFlags);
    QWidget* w = c_.data;
    c_.data->setEnabled(data);
    // Narrow for a pair command, so that the data box, the dash and the sub data box fit in the
    // same space.
    c_.data->setFixedWidth(TwipsToPixels(pair ? kNarrowDataTwips : kWideDataTwips, w));
    c_.subData->setEnabled(pair);
    c_.subData->setVisible(pair);
    c_.dash->setVisible(pair);
    // The shape is set only for a pair; a hidden sub data box keeps its last width.
    if (pair) {
        const SubDataShape shape = subDataShape(spec->command);
        c_.subData->setFixedWidth(TwipsToPixels(shape.twips, w));
        c_.subData->setMaxLength(shape.maxLength);
    }
    c_.speed->setEnabled(move);
    c_.timer->setEnabled(move);
    c_.endP->setEnabled(endP);
    // Both is enabled together with End P, and only on the line that owns it.
    if (withBoth && c_.both) c_.both->setEnabled(endP);
}

void PrgEditLine::Load(const ProgramRow& row, bool withBoth) {
    // The command is selected first because ApplyEnabling and the pair split below both read it.
    ComboSelectChang(c_.command, row.command);
    ApplyEnabling(withBoth);
    const ProgramCommandSpec* spec = FindProgramCommand(command());
    // The text splits at the first dash: "12-3" under a pair command gives data "12" and sub data
    // "3". With no dash, or for other commands, the whole text goes to data and sub data is
    // cleared.
    const int dash = row.data.indexOf(QLatin1Char('-'));
    if (spec && spec->pairData() && dash >= 0) {
        ShowWholeText(c_.data, row.data.left(dash));
        c_.subData->setText(row.data.mid(dash + 1));
    } else {
        ShowWholeText(c_.data, row.data);
        c_.subData->clear();
    }
    ComboSelectChang(c_.speed, row.speed);
    ComboSelectChang(c_.timer, row.timer);
    ComboSelectChang(c_.endP, row.endP);
    if (withBoth && c_.both) ComboSelectChang(c_.both, row.both);
}

void PrgEditLine::EditCommandDataInit(int lastSpeed, bool withBoth) {
    // Both is cleared first and set again below only when the defaults give it an item.
    if (withBoth && c_.both) c_.both->setCurrentIndex(-1);
    const CommandDefaults d = DefaultsFor(command());
    // The kLastSpeed marker is replaced by the line's last stored Speed position.
    Saved values{d.data,  d.subData, d.speed == CommandDefaults::kLastSpeed ? lastSpeed : d.speed,
                 d.timer, d.endP,    d.both};
    setValues(values, withBoth && d.both != CommandDefaults::kNoItem);
}

// List positions are kept rather than texts, so putting them back relies on the lists holding the
// same items. Both is stored as -1 when the line has no Both.
void PrgEditLine::SaveCommandData(bool withBoth) {
    saved_ = {c_.data->text(),          c_.subData->text(),
              c_.speed->currentIndex(), c_.timer->currentIndex(),
              c_.endP->currentIndex(),  withBoth && c_.both ? c_.both->currentIndex() : -1};
}

void PrgEditLine::GetCommandData(bool withBoth) {
    // Puts back what SaveCommandData kept. CommandDataSaved is left to the caller.
    setValues(saved_, withBoth);
}

void PrgEditLine::setValues(const Saved& values, bool withBoth) {
    ShowWholeText(c_.data, values.data);
    c_.subData->setText(values.subData);
    c_.speed->setCurrentIndex(values.speed);
    c_.timer->setCurrentIndex(values.timer);
    c_.endP->setCurrentIndex(values.endP);
    if (withBoth && c_.both) c_.both->setCurrentIndex(values.both);
}

// Lists with no selection give empty strings, and Both stays empty when the line does not own it.
ProgramInput PrgEditLine::input(bool withBoth) const {
    const auto text = [](const QComboBox* list) {
        return list->currentIndex() < 0 ? QString() : list->currentText();
    };
    ProgramInput in;
    in.command = command();
    in.data = c_.data->text();
    in.subData = c_.subData->text();
    in.speed = text(c_.speed);
    in.timer = text(c_.timer);
    in.endP = text(c_.endP);
    if (withBoth && c_.both) in.both = text(c_.both);
    return in;
}

}  // namespace kx4
