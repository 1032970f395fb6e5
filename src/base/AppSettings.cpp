#include "base/AppSettings.h"

#include <QSettings>

namespace kx4 {

namespace {

QSettings store() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, AppSettings::kOrganisation);
}

QString path(const QString& section, const QString& key) {
    QString group = section;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group + QLatin1Char('/') + key;
}

}  // namespace

QString AppSettings::value(const QString& section, const QString& key) const {
    return store().value(path(section, key)).toString();
}

void AppSettings::setValue(const QString& section, const QString& key, const QString& value) {
    QSettings s = store();
    s.setValue(path(section, key), value);
}

bool AppSettings::contains(const QString& section, const QString& key) const {
    return store().contains(path(section, key));
}

void AppSettings::sync() {
    store().sync();
}

QString AppSettings::fileName() const {
    return store().fileName();
}

}  // namespace kx4
