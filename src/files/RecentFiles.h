#pragma once

#include <QStringList>

namespace kx4 {

class AppSettings;

// The data files opened or saved last, newest first, kept in the settings so
// that the File menu offers them again in the next run.
class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    explicit RecentFiles(AppSettings& settings);

    QStringList files() const { return files_; }
    // The file comes first; the oldest beyond eight drops out.
    void add(const QString& path);
    void remove(const QString& path);
    // Removes the files that no longer exist; how many went.
    int removeMissing();
    void clear();

private:
    void save();

    AppSettings& settings_;
    QStringList files_;
};

}  // namespace kx4
