#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kx4 {

// Owner, group and permission bits of a device, and whether this user may
// open it for reading and writing.
struct FileAccess {
    bool known = false;  // the file could be examined
    QString owner;
    QString group;
    uint mode = 0;  // permission bits (0660 for rw-rw----)
    bool readWrite = false;
};

struct UserIdentity {
    QString name;
    QStringList sessionGroups;  // what this login has
    QStringList listedGroups;   // what the system lists now; a new one counts after a new login
};

// Everything the connection check reads of the machine: files and links under
// /dev, /sys and /proc, and who the user is. Paths are absolute as on the
// machine; a test answers from a fixture tree.
class SystemView {
public:
    virtual ~SystemView() = default;

    // The path exists (links followed).
    virtual bool exists(const QString& path) const = 0;
    // The path with every link followed; empty when it leads nowhere.
    virtual QString resolved(const QString& path) const = 0;
    // Where a link points, made absolute; empty when the path is no link.
    virtual QString linkTarget(const QString& path) const = 0;
    // Names in a folder, sorted; empty when it is missing or unreadable.
    virtual QStringList entries(const QString& folder) const = 0;
    // A small text file (a sysfs attribute, /proc/N/comm), blanks trimmed.
    virtual QString readText(const QString& path) const = 0;

    virtual FileAccess access(const QString& path) const = 0;
    virtual UserIdentity user() const = 0;
    virtual qint64 ownProcessId() const = 0;
};

}  // namespace kx4
