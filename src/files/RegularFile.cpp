/*
 * Opens a path read-only through a raw descriptor, so that its type can be checked before QFile
 * takes it. O_NONBLOCK keeps the open from waiting, and fstat turns away anything that is not a
 * regular file. Only then is blocking mode restored and the descriptor handed to QFile, which
 * closes it itself.
 */
#include "files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <cerrno>
#include <cstring>

namespace kx4 {

RegularFileOpen OpenRegularFile(QFile& file, const QString& path, QFileDevice::FileError* kind,
                                QString* reason) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // EACCES and EPERM become PermissionsError and any other errno becomes OpenError; the reason
    // is strerror's text for it.
    const auto failed = [&](int number) {
        *kind = number == EACCES || number == EPERM ? QFileDevice::PermissionsError
                                                    : QFileDevice::OpenError;
        *reason = QString::fromLocal8Bit(std::strerror(number));
        return RegularFileOpen::Failed;
    };
    if (fd < 0) return failed(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is saved before close, which may change it.
        const int number = errno;
        ::close(fd);
        return failed(number);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return RegularFileOpen::NotRegular;
    }
    // A regular file never waits; reads go on as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *kind = file.error();
        *reason = file.errorString();
        return RegularFileOpen::Failed;
    }
    return RegularFileOpen::Opened;
}

QString NotRegularFileText(const QString& path) {
    return QStringLiteral("%1 is no regular file: only a data file can be opened.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace kx4
