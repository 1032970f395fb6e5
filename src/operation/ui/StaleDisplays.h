#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <vector>

#include "link/ValueAges.h"

class QWidget;

namespace kx4 {

class FrmMain;

// Shows on the main window which status displays are old: a stale display
// keeps its last value in italics inside a dashed frame, and its tooltip and
// accessible description say how old it is ("X position, 3 seconds old").
// The age is refreshed once a second, and only while something is stale.
class StaleDisplays : public QObject {
    Q_OBJECT
public:
    StaleDisplays(ValueAges& ages, FrmMain& frmMain, QObject* parent = nullptr);

    // The text a stale display carries: "X position, 3 seconds old".
    static QString ageText(const QString& name, qint64 ageMs);

private:
    struct Shown {
        QWidget* widget = nullptr;
        QString description;  // its own, given back when it is live again
        QString toolTip;
        qint64 seconds = -1;  // the age last shown
    };
    std::vector<Shown>& displaysOf(AgedDisplay display);
    void onStaleChanged(AgedDisplay display, bool stale);
    void showAges();

    ValueAges& ages_;
    std::array<std::vector<Shown>, ValueAges::kDisplays> displays_;
    QTimer everySecond_;
};

}  // namespace kx4
