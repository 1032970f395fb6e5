#pragma once

#include <QObject>

class QMenu;

namespace kx4 {

class DataFiles;
class RecentFiles;

// File > "Recent Files": the data files opened or saved last, newest first.
// A file that no longer exists is shown greyed; "Remove Missing Files" takes
// such files off the list. Choosing a file reads it as File > Open would.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(RecentFiles& recent, DataFiles& dataFiles, QMenu& menu,
                    QObject* parent = nullptr);

    // Fills the menu from the list, looking again which files exist.
    void refresh();

private:
    RecentFiles& recent_;
    DataFiles& dataFiles_;
    QMenu& menu_;
};

}  // namespace kx4
