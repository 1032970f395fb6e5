/*
 * Keeps new lines in a waiting queue and moves them into the shown rows in batches, each one front
 * removal plus one insertion. The single-shot timer runs only while the list is shown and
 * unpaused; both queues are held to kCapacity lines.
 */
#include "link/traffic/TrafficModel.h"

#include <QIODevice>
#include <algorithm>

namespace kx4 {

TrafficModel::TrafficModel(QObject* parent) : QAbstractTableModel(parent) {
    batchTimer_.setSingleShot(true);
    batchTimer_.setTimerType(Qt::PreciseTimer);  // never early: batches stay kBatchMs apart
    batchTimer_.setInterval(kBatchMs);
    connect(&batchTimer_, &QTimer::timeout, this, &TrafficModel::flush);
}

void TrafficModel::append(const TrafficLine& line) {
    waiting_.push_back(line);
    // Past kCapacity the oldest waiting line is dropped, so a long pause keeps only the newest
    // 20000.
    if (waiting_.size() > std::size_t(kCapacity)) waiting_.pop_front();
    // Started only when idle, so a burst of lines shares one batch due kBatchMs after its first
    // line.
    if (delivering() && !batchTimer_.isActive()) batchTimer_.start();
}

void TrafficModel::startBatchIfWaiting() {
    // Starts the timer only if lines wait, so resuming with nothing waiting leaves no timer
    // running.
    if (!delivering())
        batchTimer_.stop();
    else if (!waiting_.empty() && !batchTimer_.isActive())
        batchTimer_.start();
}

void TrafficModel::setPaused(bool paused) {
    paused_ = paused;
    startBatchIfWaiting();
}

void TrafficModel::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    // A window that opens shows what came meanwhile at once.
    if (shown_) flush();
    // After the flush this never starts the timer; it stops it when the list is hidden, or when it
    // is paused and the flush left the lines waiting.
    startBatchIfWaiting();
}

void TrafficModel::clear() {
    batchTimer_.stop();
    beginResetModel();
    rows_.clear();
    waiting_.clear();
    endResetModel();
}

void TrafficModel::flush() {
    // Only a pause holds lines back here; a direct call while hidden still delivers them.
    if (paused_ || waiting_.empty()) return;
    const int incoming = int(waiting_.size());
    // Rows that would push the total past kCapacity leave from the front first. Example: 19990
    // rows and 30 waiting give overflow 20, so rows 0 to 19 go before the 30 are inserted.
    const int overflow = int(rows_.size()) + incoming - kCapacity;
    if (overflow > 0) {
        const int dropped = std::min(overflow, int(rows_.size()));
        beginRemoveRows({}, 0, dropped - 1);
        rows_.erase(rows_.begin(), rows_.begin() + dropped);
        endRemoveRows();
    }
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + incoming - 1);
    rows_.insert(rows_.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
    endInsertRows();
}

bool TrafficModel::save(QIODevice& device, bool withPolls) const {
    QByteArray text = TrafficHeader().toUtf8() + '\n';
    for (const TrafficLine& row : rows_) {
        if (!withPolls && IsStatusPoll(row)) continue;
        text += FormatTrafficLine(row).toUtf8() + '\n';
    }
    // The whole text is built first and written in one call; success means every byte was
    // accepted.
    return device.write(text) == text.size();
}

int TrafficModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int TrafficModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrafficModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TrafficLine& row = line(index.row());
    // The first three columns (time, direction, rate) are right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() <= RateColumn)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case TimeColumn:
            return row.msSinceOpen;
        case DirectionColumn:
            return row.direction == TrafficDirection::Sent ? QStringLiteral(">")
                                                           : QStringLiteral("<");
        case RateColumn:
            return row.baudRate;
        case MarkColumn:
            return TrafficMarkName(row.mark);
        case TextColumn:
            return VisibleText(row.bytes);
        default:
            return {};
    }
}

QVariant TrafficModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case TimeColumn:
            return QStringLiteral("ms");
        case DirectionColumn:
            return QStringLiteral("Dir");
        case RateColumn:
            return QStringLiteral("Baud");
        case MarkColumn:
            return QStringLiteral("Dropped");
        case TextColumn:
            return QStringLiteral("Text");
        default:
            return {};
    }
}

}  // namespace kx4
