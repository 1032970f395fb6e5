/*
 * Proxies a TrafficModel, dropping status-poll rows while hiding is on; toggling re-runs the
 * filter over every source row.
 */
#include "link/traffic/TrafficPollFilter.h"

#include "link/traffic/TrafficModel.h"

namespace kx4 {

TrafficPollFilter::TrafficPollFilter(TrafficModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
    setSourceModel(&source_);
}

void TrafficPollFilter::setHidePolls(bool hide) {
    // An unchanged value returns early, sparing a full refilter.
    if (hide == hidePolls_) return;
    hidePolls_ = hide;
    invalidateFilter();
}

bool TrafficPollFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return !hidePolls_ || !IsStatusPoll(source_.line(sourceRow));
}

}  // namespace kx4
