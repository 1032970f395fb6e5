#include "widgets/AccessibleValue.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <mutex>

#include "widgets/Lamp.h"

namespace kx4 {

namespace {

constexpr const char* kValueDisplay = "kx4ValueDisplay";

// A value display as assistive tools see it: its own name, and what it shows
// as its value (a plain label would give its text as its name instead).
class ValueDisplayAccessible : public QAccessibleWidget {
public:
    explicit ValueDisplayAccessible(QWidget* display)
        : QAccessibleWidget(display, qobject_cast<Lamp*>(display) ? QAccessible::Indicator
                                                                  : QAccessible::StaticText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return accessibleValue(widget());
        return QAccessibleWidget::text(kind);
    }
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
}

void announceValue(QWidget* display) {
    // What is not on screen is not announced (a hidden window, a control
    // still being built).
    if (!display->isVisible()) return;
    QAccessibleValueChangeEvent event(display, accessibleValue(display));
    QAccessible::updateAccessibility(&event);
}

}  // namespace kx4
