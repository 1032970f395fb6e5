#include "widgets/AccessibleNames.h"

#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include "widgets/AccessibleValue.h"

namespace kx4 {

namespace {

// The hidden label that names `control` to assistive tools, or nullptr.
QLabel* tiedLabel(const QWidget* control) {
    if (!control->parentWidget()) return nullptr;
    const auto labels =
        control->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels)
        if (label->buddy() == control && label->isHidden()) return label;
    return nullptr;
}

}  // namespace

QWidget* findInWindow(QWidget& window, const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    QWidget* found = nullptr;
    // A window's children include the windows it owns; their controls are theirs.
    for (QWidget* candidate : window.findChildren<QWidget*>(parts.first())) {
        if (candidate->window() == &window) {
            found = candidate;
            break;
        }
    }
    for (qsizetype i = 1; found && i < parts.size(); ++i)
        found = found->findChild<QWidget*>(parts[i]);
    return found;
}

void nameControls(QWidget& window, std::initializer_list<AccessibleName> table) {
    for (const AccessibleName& row : table) {
        QWidget* control = findInWindow(window, QLatin1String(row.control));
        if (!control) {
            qWarning("%s: no control %s to take the accessible name \"%s\"",
                     qPrintable(window.objectName()), row.control, row.name);
            continue;
        }
        // Marked first: naming tells assistive tools, which then look the control up.
        if (qobject_cast<QLabel*>(control)) markValueDisplay(control);
        nameControl(control, QString::fromUtf8(row.name));
        if (row.description) control->setAccessibleDescription(QString::fromUtf8(row.description));
    }
}

void nameControl(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (!qobject_cast<QComboBox*>(control) || !control->parentWidget()) return;
    QLabel* tie = tiedLabel(control);
    if (!tie) {
        // Qt looks for the label among the control's siblings.
        tie = new QLabel(control->parentWidget());
        tie->setObjectName(QStringLiteral("tie_") + control->objectName());
        tie->hide();
        tie->setBuddy(control);
    }
    // An ampersand would make a keyboard shortcut of the next letter.
    tie->setText(QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void chainTabOrder(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        if (previous && next) QWidget::setTabOrder(previous, next);
        if (next) previous = next;
    }
}

}  // namespace kx4
