#pragma once

#include <QString>

class QWidget;

namespace kx4 {

// Value displays are labels and lamps that show something the operator reads
// at a glance: a position, "On Line", an error code, a lit lamp. They carry a
// plain accessible name ("X position"), so a screen reader needs what they
// show separately: a label's text, a lamp's "On" or "Off". Assistive tools
// read it as the display's text (and as its value where it is a number).

// What the display shows, as a screen reader should say it.
QString accessibleValue(const QWidget* display);

// Lets assistive tools read what the display shows, and tells them when that
// changes while the display is on screen: once per change, at most a few
// times a second (registers the accessible interface of value displays on
// first use).
void markValueDisplay(QWidget* display);

// Tells assistive tools at once (within the pace above) that the display now
// shows something else; a marked display also finds this out by itself when
// it is next painted.
void announceValue(QWidget* display);

}  // namespace kx4
