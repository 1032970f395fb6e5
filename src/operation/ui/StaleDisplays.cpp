/*
 * Marks the position, speed and lamp widgets of both axes when ValueAges reports their group
 * stale, and keeps an age text in each one's tool tip and accessible description. onStaleChanged
 * applies or removes the style per group, saving each widget's own tool tip and description before
 * they are overwritten and restoring them afterwards. A one-second timer runs showAges only while
 * some group is stale.
 */
#include "operation/ui/StaleDisplays.h"

#include <QWidget>

#include "operation/ui/FrmMain.h"
#include "widgets/Lamp.h"

namespace kx4 {

namespace {

// Not by colour alone: italics and a dashed frame.
const char* const kStaleStyle = "font-style: italic; border: 1px dashed palette(window-text);";

}  // namespace

StaleDisplays::StaleDisplays(ValueAges& ages, FrmMain& frmMain, QObject* parent)
    : QObject(parent), ages_(ages) {
    const auto add = [this](AgedDisplay display, QWidget* widget) {
        // A seconds value of -1 means no age text has been written yet.
        displays_[int(display)].push_back({widget, {}, {}, -1});
    };
    for (int a = 0; a < 2; ++a) {
        add(AgedDisplay::Positions, frmMain.lblPosition[a]);
        add(AgedDisplay::Speeds, frmMain.lblSpeed[a]);
        add(AgedDisplay::Lamps, frmMain.pctRun[a]);
        add(AgedDisplay::Lamps, frmMain.pctError[a]);
    }
    everySecond_.setInterval(1000);
    connect(&everySecond_, &QTimer::timeout, this, &StaleDisplays::showAges);
    connect(&ages_, &ValueAges::staleChanged, this, &StaleDisplays::onStaleChanged);
}

QString StaleDisplays::ageText(const QString& name, qint64 ageMs) {
    // Whole seconds by integer division: 1999 ms reads "1 second old", 999 ms "0 seconds old".
    const qint64 seconds = ageMs / 1000;
    return seconds == 1 ? tr("%1, 1 second old").arg(name)
                        : tr("%1, %2 seconds old").arg(name).arg(seconds);
}

std::vector<StaleDisplays::Shown>& StaleDisplays::displaysOf(AgedDisplay display) {
    return displays_[int(display)];
}

void StaleDisplays::onStaleChanged(AgedDisplay display, bool stale) {
    for (Shown& shown : displaysOf(display)) {
        QWidget* w = shown.widget;
        if (stale) {
            shown.description = w->accessibleDescription();
            shown.toolTip = w->toolTip();
            // Reset so that the showAges call below writes the first age text at once.
            shown.seconds = -1;
            w->setStyleSheet(QString::fromLatin1(kStaleStyle));
        } else {
            w->setStyleSheet({});
            w->setToolTip(shown.toolTip);
            w->setAccessibleDescription(shown.description);
        }
    }
    showAges();
    bool anyStale = false;
    // The timer follows all groups, not just the one that changed: it stops only when none is
    // stale.
    for (int d = 0; d < ValueAges::kDisplays; ++d) anyStale |= ages_.isStale(AgedDisplay(d));
    if (anyStale && !everySecond_.isActive()) everySecond_.start();
    if (!anyStale) everySecond_.stop();
}

void StaleDisplays::showAges() {
    for (int d = 0; d < ValueAges::kDisplays; ++d) {
        const AgedDisplay display = AgedDisplay(d);
        if (!ages_.isStale(display)) continue;
        const qint64 ageMs = ages_.ageMs(display);
        for (Shown& shown : displaysOf(display)) {
            // One accessibility event per second of age, not per call.
            if (ageMs / 1000 == shown.seconds) continue;
            // Remembers the second shown, so that later calls within the same second write
            // nothing.
            shown.seconds = ageMs / 1000;
            const QString text = ageText(shown.widget->accessibleName(), ageMs);
            shown.widget->setToolTip(text);
            shown.widget->setAccessibleDescription(text);
        }
    }
}

}  // namespace kx4
