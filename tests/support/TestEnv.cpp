#include "TestEnv.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace kx4test {

void isolateSettings() {
    static std::unique_ptr<QTemporaryDir> dir;
    // An explicit template: the default one uses the application name, which
    // holds a slash once start-up has set the program title.
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kx4test-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", dir->path().toUtf8());
    QStandardPaths::setTestModeEnabled(false);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->path());
}

QString buildDir() {
    return QStringLiteral(KX4_BUILD_DIR);
}

}  // namespace kx4test
