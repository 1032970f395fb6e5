/*
 * Implements SystemView with POSIX calls on the real file system and the process's own identity,
 * optionally under a root folder. Callers pass system paths such as /proc or /sys. onDisk puts the
 * root in front, and fromDisk strips it from paths that come back, so callers see system paths in
 * both directions. When the root resolves to "/" or does not exist, paths pass through unchanged.
 */
#include "link/diagnostics/LocalSystemView.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace kx4 {

namespace {

// readText reads no more than this many bytes of any file.
constexpr qint64 kMaxTextBytes = 4096;

QString groupName(gid_t gid) {
    const group* g = getgrgid(gid);
    // A gid with no group entry is shown as its number.
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(gid);
}

}  // namespace

LocalSystemView::LocalSystemView(const QString& root) {
    // canonicalFilePath is empty for a missing root, so root_ stays empty, just as it does for
    // "/".
    const QString canonical = QFileInfo(root).canonicalFilePath();
    root_ = canonical == QLatin1String("/") ? QString() : canonical;
}

QString LocalSystemView::onDisk(const QString& path) const {
    return root_ + path;
}

QString LocalSystemView::fromDisk(const QString& diskPath) const {
    // The trailing slash in the test keeps a sibling such as "<root>other" from losing its first
    // characters.
    if (!root_.isEmpty() && diskPath.startsWith(root_ + QLatin1Char('/')))
        return diskPath.mid(root_.size());
    return diskPath;
}

bool LocalSystemView::exists(const QString& path) const {
    return QFileInfo::exists(onDisk(path));
}

QString LocalSystemView::resolved(const QString& path) const {
    const QString canonical = QFileInfo(onDisk(path)).canonicalFilePath();
    // A path that does not exist has no canonical form and gives an empty result.
    return canonical.isEmpty() ? QString() : fromDisk(canonical);
}

QString LocalSystemView::linkTarget(const QString& path) const {
    const QFileInfo info(onDisk(path));
    // Gives one level of link as an absolute path; a path that is not a link gives an empty
    // result.
    return info.isSymLink() ? fromDisk(info.symLinkTarget()) : QString();
}

QStringList LocalSystemView::entries(const QString& folder) const {
    // QDir::System also lists device files and broken links; entries come sorted by name.
    return QDir(onDisk(folder))
        .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString LocalSystemView::readText(const QString& path) const {
    QFile file(onDisk(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Trimming removes the trailing newline of /proc and /sys values, so toInt can parse them.
    return QString::fromLocal8Bit(file.read(kMaxTextBytes)).trimmed();
}

FileAccess LocalSystemView::access(const QString& path) const {
    FileAccess result;
    const QByteArray disk = QFile::encodeName(onDisk(path));
    struct stat st {};
    // If stat fails, known and readWrite both stay false.
    if (::stat(disk.constData(), &st) != 0) return result;
    result.known = true;
    const passwd* pw = getpwuid(st.st_uid);
    result.owner = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid);
    result.group = groupName(st.st_gid);
    result.mode = st.st_mode & 07777;
    // POSIX access() tests against the process's real user and group ids.
    result.readWrite = ::access(disk.constData(), R_OK | W_OK) == 0;
    return result;
}

UserIdentity LocalSystemView::user() const {
    UserIdentity identity;
    const passwd* pw = getpwuid(geteuid());
    identity.name = pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(geteuid());

    // The first call only counts the supplementary groups. The effective gid is appended because
    // that list may leave it out, and duplicate names are dropped below.
    const int sessionCount = getgroups(0, nullptr);
    std::vector<gid_t> session(std::size_t(std::max(sessionCount, 0)));
    if (sessionCount > 0) getgroups(sessionCount, session.data());
    session.push_back(getegid());
    for (const gid_t gid : session) {
        const QString name = groupName(gid);
        if (!identity.sessionGroups.contains(name)) identity.sessionGroups << name;
    }

    if (pw) {
        int listedCount = 0;
        // The first call, with no buffer, stores the needed count in listedCount. The groups come
        // from the group database rather than the session, so a membership added since login shows
        // up here but not in sessionGroups.
        getgrouplist(pw->pw_name, pw->pw_gid, nullptr, &listedCount);
        std::vector<gid_t> listed(std::size_t(std::max(listedCount, 0)));
        if (listedCount > 0 &&
            getgrouplist(pw->pw_name, pw->pw_gid, listed.data(), &listedCount) >= 0) {
            for (const gid_t gid : listed) identity.listedGroups << groupName(gid);
        }
    }
    return identity;
}

qint64 LocalSystemView::ownProcessId() const {
    return qint64(getpid());
}

}  // namespace kx4
