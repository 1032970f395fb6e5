/*
 * Queued write jobs run one at a time: the outermost enqueue call drains the queue, and nested
 * calls only add to it.
 */
#include "link/SingleWriteQueue.h"

#include <algorithm>

namespace kx4 {

void SingleWriteQueue::enqueue(const QString& key, Job job, const QObject* context) {
    std::erase_if(waiting_, [&key](const Entry& e) { return e.key == key; });
    waiting_.push_back({key, std::move(job), context, context != nullptr});
    if (running_) return;  // the outer call runs it when its turn comes

    running_ = true;
    while (!waiting_.empty()) {
        Entry next = std::move(waiting_.front());
        waiting_.pop_front();
        // A job given a context that has since been destroyed is skipped; a job given none always
        // runs.
        if (next.hasContext && !next.context) continue;
        next.job();
    }
    running_ = false;
}

}  // namespace kx4
