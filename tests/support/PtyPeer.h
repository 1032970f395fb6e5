#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <functional>

class QSocketNotifier;

namespace kx4test {

// The far end of a pseudo-terminal for tests of the real serial port: the
// program opens devicePath(); the peer reads the lines it writes and answers
// through a responder. hangUp() closes the master as an unplugged adapter would.
class PtyPeer : public QObject {
    Q_OBJECT
public:
    using Responder = std::function<QStringList(const QString& line)>;

    explicit PtyPeer(QObject* parent = nullptr);
    ~PtyPeer() override;

    QString devicePath() const { return path_; }
    void setResponder(Responder responder) { responder_ = std::move(responder); }
    void send(const QByteArray& bytes);
    void hangUp();

    QStringList received;

private:
    void onReadable();

    int master_ = -1;
    int slave_ = -1;
    QString path_;
    QByteArray line_;
    Responder responder_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kx4test
