#pragma once

#include <QAbstractTableModel>
#include <QTimer>
#include <deque>

#include "link/traffic/TrafficLine.h"

class QIODevice;

namespace kx4 {

// The traffic list a view shows: the last kCapacity lines in a ring, handed
// to the views in batches at most every kBatchMs (one row insertion per
// batch, never one per line). While paused the rows stay as they are and new
// lines wait, as many as the ring holds, for the resume. While no window
// shows the list the lines wait the same way, and no batch timer wakes the
// program: they are handed over at once when a window shows it again.
class TrafficModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kCapacity = 20000;
    static constexpr int kBatchMs = 200;

    enum Column { TimeColumn, DirectionColumn, RateColumn, MarkColumn, TextColumn, ColumnCount };

    explicit TrafficModel(QObject* parent = nullptr);

    // Takes one line (connect TrafficTap::recorded here).
    void append(const kx4::TrafficLine& line);

    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    // Whether a window shows the list (a list on its own counts as shown).
    void setShown(bool shown);
    bool isShown() const { return shown_; }
    // Drops the rows and the lines still waiting.
    void clear();
    // Hands the waiting lines to the views now; the batch timer calls it.
    void flush();
    // Whether the batch timer runs (lines wait for a batch that is due).
    bool batchDue() const { return batchTimer_.isActive(); }

    const TrafficLine& line(int row) const { return rows_[std::size_t(row)]; }
    int waitingLines() const { return int(waiting_.size()); }

    // The rows as plain text: a header, then one line per row; status polls
    // only when asked for. False when the device refused the text.
    bool save(QIODevice& device, bool withPolls) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool delivering() const { return shown_ && !paused_; }
    void startBatchIfWaiting();

    std::deque<TrafficLine> rows_;
    std::deque<TrafficLine> waiting_;
    QTimer batchTimer_;
    bool paused_ = false;
    bool shown_ = true;
};

}  // namespace kx4
