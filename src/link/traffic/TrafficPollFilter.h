#pragma once

#include <QSortFilterProxyModel>

namespace kx4 {

class TrafficModel;

// Shows a TrafficModel with or without the status polls (most of the traffic).
class TrafficPollFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TrafficPollFilter(TrafficModel& source, QObject* parent = nullptr);

    void setHidePolls(bool hide);
    bool hidesPolls() const { return hidePolls_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TrafficModel& source_;
    bool hidePolls_ = false;
};

}  // namespace kx4
