#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace kx4 {

// The connection check as text: each port, whether it is there, who may use
// it and who holds it, with what to do about each finding. Refresh looks
// again. Created once; the close box hides it.
class FrmConnectionCheck : public QWidget {
    Q_OBJECT
public:
    // Gives the lines of a fresh check.
    using ReportSource = std::function<QStringList()>;

    explicit FrmConnectionCheck(ReportSource source, QWidget* parent = nullptr);

    QPlainTextEdit* txtReport;
    QPushButton* cmdRefresh;

    void Refresh();

private:
    ReportSource source_;
};

}  // namespace kx4
