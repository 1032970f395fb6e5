#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>

namespace kx4 {

// The single writes an operator's edits make (one parameter register, one
// program row), run one at a time in the order made.
//
// A write waits for its reply inside a nested event loop, and in that wait
// the operator can make the next change (a wheel notch, a held arrow key, a
// second Enter). Written straight away, that change would start a second
// write inside the wait of the first; nested writes unwind last in, first
// out, so an older value would reach the controller last. Through this queue
// such a change waits its turn instead.
//
// Use (user-interface thread only):
//
//     host.singleWrites.enqueue(QStringLiteral("param X 228"), [this] {
//         transfer.ApplyParamRegister(X, 228);  // a command bracket, its waits
//     }, this);
//
// - When nothing runs, enqueue() runs the job at once and returns after it
//   and every job queued meanwhile have run.
// - While a job runs (enqueue() was called from inside its wait), the job is
//   queued and enqueue() returns at once; the running job is never nested.
// - The key names what a job writes. A job still waiting under the same key
//   is dropped for the newer one, which goes to the end of the queue: only
//   the newest change of a register is written, after the changes made
//   before it. A job builds its value when it runs, from the current state.
// - A job whose context object is destroyed before it runs is dropped.
// - A job re-checks what its wait may have changed (the command bracket stops
//   once the link is gone). Keys in use: "param <axis> <register>"; a program
//   row would be "program <axis> <row>".
// - busy() tells one run of the queue from the next: the parameter writes
//   show their no-answer message once per register while the queue stays busy.
class SingleWriteQueue {
public:
    using Job = std::function<void()>;

    void enqueue(const QString& key, Job job, const QObject* context = nullptr);

    // A job runs (the caller is inside its wait).
    bool busy() const { return running_; }
    // Jobs waiting behind the running one.
    int waiting() const { return int(waiting_.size()); }

private:
    struct Entry {
        QString key;
        Job job;
        QPointer<const QObject> context;
        bool hasContext = false;
    };

    std::deque<Entry> waiting_;
    bool running_ = false;
};

}  // namespace kx4
