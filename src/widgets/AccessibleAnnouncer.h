#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "widgets/AccessiblePacing.h"

class QWidget;

namespace kx4 {

// Tells assistive tools when what a value display shows has changed: once per
// change, paced by AccessiblePacing, and only while the display is on screen.
// It finds changes by itself when the display is painted (so the code that
// sets a display's text needs to know nothing of it) and when asked (check).
class AccessibleAnnouncer : public QObject {
    Q_OBJECT
public:
    // The display's announcer, made on the first call.
    static AccessibleAnnouncer* attach(QWidget* display);
    static AccessibleAnnouncer* of(const QWidget* display);

    // Announces what the display shows if that changed since it was last
    // announced (or, when the pace asks for it, at the end of the gap).
    void check();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AccessibleAnnouncer(QWidget* display);
    void announce();

    QWidget* display_;
    QString spoken_;  // what assistive tools were last told
    AccessiblePacing pacing_;
    QElapsedTimer clock_;
    QTimer later_;
};

}  // namespace kx4
