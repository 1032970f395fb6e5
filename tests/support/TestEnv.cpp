#include "TestEnv.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace kx4test {

void isolateSettings() {
    static std::unique_ptr<QTemporaryDir> dir;
    dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", dir->path().toUtf8());
    QStandardPaths::setTestModeEnabled(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->path());
}

QString buildDir() { return QStringLiteral(KX4_BUILD_DIR); }

}  // namespace kx4test
