#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace kx4 {

// What the link shows on the windows: the link label ("On Line"/"Off Line" on
// every window that has one) and the main window's error labels. The windows
// follow its signals; the logic reads back what is shown, as the rules that
// test "the link label reads On Line" need. The error labels' signal comes
// only when they change.
class MainDisplay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setOnLine(bool on);
    bool onLineShown() const { return onLine_; }

    void setErrorLabels(const QString& code, const QString& text);
    QString errorCode() const { return errorCode_; }
    QString errorText() const { return errorText_; }

signals:
    void onLineChanged(bool on);
    void errorLabelsChanged(const QString& code, const QString& text);

private:
    bool onLine_ = false;
    QString errorCode_;
    QString errorText_;
};

}  // namespace kx4
