#pragma once

#include <QObject>

class QAbstractButton;

namespace kx4 {

// Reports the press and the release of a button separately, by the left
// mouse button or the Enter key, as the jog, stop and reset buttons need.
//
// A held key arrives as a train of auto-repeated releases and presses; those
// are dropped, so the first press and the real release are all that count.
// A press that loses its release (the button loses the focus, is hidden or
// is disabled while held) is released at that moment, so that nothing keeps
// moving because an event went elsewhere.
class PressReleaseFilter : public QObject {
    Q_OBJECT
public:
    // Watches the button; the filter lives as its child.
    static PressReleaseFilter* watch(QAbstractButton* button);

    bool held() const { return held_ != Held::None; }

signals:
    void pressed(bool byMouse);
    void released();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PressReleaseFilter(QAbstractButton* button);
    enum class Held { None, Mouse, Key };
    void press(Held how);
    void release();

    QAbstractButton* button_;
    Held held_ = Held::None;
};

}  // namespace kx4
