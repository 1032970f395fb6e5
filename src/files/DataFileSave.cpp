#include "files/DataFileSave.h"

#include <QDir>
#include <QSaveFile>

#include "files/DataFileWriter.h"

namespace kx4 {

namespace {

bool fail(const QString& path, const QString& reason, QString* error,
          QFileDevice::FileError failure, QFileDevice::FileError* kind) {
    if (kind) *kind = failure == QFileDevice::NoError ? QFileDevice::UnspecifiedError : failure;
    if (error) *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

}  // namespace

bool SaveDataFileAtomically(const QString& path, const DataFileImage& image, QString* error,
                            QFileDevice::FileError* kind) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, file.errorString(), error, file.error(), kind);
    QString reason;
    if (!WriteDataFile(file, image, &reason)) {
        const QFileDevice::FileError failure = file.error();
        file.cancelWriting();
        return fail(path, reason, error, failure, kind);
    }
    // Writes are buffered, so a full disk shows only when the buffer goes out.
    // Qt 6.4's commit() takes a partial write of the buffer for success, so
    // flush first: a second try either writes the rest or names the reason.
    if (!file.flush() && !file.flush()) {
        const QString reason = file.errorString();
        const QFileDevice::FileError failure = file.error();
        file.cancelWriting();
        return fail(path, reason, error, failure, kind);
    }
    if (!file.commit()) return fail(path, file.errorString(), error, file.error(), kind);
    return true;
}

}  // namespace kx4
