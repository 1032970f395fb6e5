/*
 * Keeps up to kMaxFiles absolute paths, newest first. They are loaded at construction from keys
 * File1 to File8 of the RecentFiles settings section, and every slot is written back after each
 * change.
 */
#include "files/RecentFiles.h"

#include <QFileInfo>

#include "base/AppSettings.h"

namespace kx4 {

namespace {

const QString kSection = QStringLiteral("RecentFiles");

QString keyOf(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

// One spelling per file, so that the same file never stands twice.
QString canonical(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

RecentFiles::RecentFiles(AppSettings& settings) : settings_(settings) {
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString path = settings_.value(kSection, keyOf(i));
        // Empty keys are skipped, so a gap in the stored keys leaves no hole. A path that resolves
        // to one already loaded is dropped, so duplicates collapse.
        if (!path.isEmpty() && !files_.contains(canonical(path))) files_ << canonical(path);
    }
}

void RecentFiles::add(const QString& path) {
    const QString file = canonical(path);
    // Removing the earlier entry first moves a reopened file to the front instead of listing it
    // twice.
    files_.removeAll(file);
    files_.prepend(file);
    while (files_.size() > kMaxFiles) files_.removeLast();
    save();
}

void RecentFiles::remove(const QString& path) {
    if (files_.removeAll(canonical(path)) > 0) save();
}

int RecentFiles::removeMissing() {
    const qsizetype before = files_.size();
    files_.removeIf([](const QString& file) { return !QFileInfo(file).isFile(); });
    const int removed = int(before - files_.size());
    if (removed > 0) save();
    return removed;
}

void RecentFiles::clear() {
    files_.clear();
    save();
}

void RecentFiles::save() {
    // Each slot is written; past the list's end value(i) gives an empty string, which clears
    // entries left over from a longer list.
    for (int i = 0; i < kMaxFiles; ++i) settings_.setValue(kSection, keyOf(i), files_.value(i));
}

}  // namespace kx4
