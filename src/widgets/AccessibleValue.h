#pragma once

#include <QString>

class QWidget;

namespace kx4 {

// Value displays are labels and lamps that show something the operator reads
// at a glance: a position, "On Line", an error code, a lit lamp. They carry a
// plain accessible name ("X position"), so a screen reader needs their value
// separately: a label's text, a lamp's "On" or "Off".

// What the display shows, as a screen reader should say it.
QString accessibleValue(const QWidget* display);

// Lets assistive tools read the display's value (registers the accessible
// interface of value displays on first use).
void markValueDisplay(QWidget* display);

// Tells assistive tools that the display, while on screen, now shows
// something else, so that a screen reader speaks it.
void announceValue(QWidget* display);

}  // namespace kx4
