#include "widgets/AccessibleValue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <mutex>

#include "widgets/AccessibleAnnouncer.h"
#include "widgets/Lamp.h"

namespace kx4 {

namespace {

constexpr const char* kValueDisplay = "kx4ValueDisplay";

// The number a display shows ("-1,234.500"), if it shows one.
QVariant shownNumber(const QString& shown) {
    QString plain = shown.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double number = plain.toDouble(&ok);
    return ok && !plain.isEmpty() ? QVariant(number) : QVariant();
}

// A value display as assistive tools see it: its own name, and what it shows
// as its text (read-only, no caret) and its value (a plain label gives its
// text as its name instead, and nothing as text on the accessibility bus).
class ValueDisplayAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleValueInterface {
public:
    // Lamps too are static text ("X run lamp", "On"): the accessibility bus
    // knows no role for an indicator and would report it as unknown.
    explicit ValueDisplayAccessible(QWidget* display)
        : QAccessibleWidget(display, QAccessible::StaticText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    // A display's own name says all ("X Stop0 input"): a caption tied to it
    // ("Stop0") would stand in for that name on the accessibility bus.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        return QAccessibleWidget::relations(match & ~QAccessible::Label);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return shown();
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && shownNumber(shown()).isValid())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Text: what is shown, without selection or caret.
    QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        if (endOffset < 0 || endOffset > all.size()) endOffset = int(all.size());
        if (startOffset < 0 || startOffset >= endOffset) return {};
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Value: the number shown; it is read, not set.
    QVariant currentValue() const override { return shownNumber(shown()); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

private:
    QString shown() const { return accessibleValue(widget()); }
};

QAccessibleInterface* valueDisplayFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property(kValueDisplay).toBool())
        return new ValueDisplayAccessible(widget);
    return nullptr;
}

}  // namespace

QString accessibleValue(const QWidget* display) {
    if (const auto* lamp = qobject_cast<const Lamp*>(display))
        return lamp->isLit() ? QStringLiteral("On") : QStringLiteral("Off");
    if (const auto* label = qobject_cast<const QLabel*>(display)) return label->text();
    return {};
}

void markValueDisplay(QWidget* display) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(valueDisplayFactory); });
    display->setProperty(kValueDisplay, true);
    // Qt makes a widget's plain interface at its first accessibility event (a
    // label's text announces itself); drop it so that the next look-up makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(display);
    if (made && !dynamic_cast<ValueDisplayAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    AccessibleAnnouncer::attach(display);
}

void announceValue(QWidget* display) {
    if (auto* announcer = AccessibleAnnouncer::of(display)) announcer->check();
}

}  // namespace kx4
