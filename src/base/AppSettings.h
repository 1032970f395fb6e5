#pragma once

#include <QString>

namespace kx4 {

// The per-user settings store: string values by section and key, kept in
// $XDG_CONFIG_HOME/ZEMO-KX4S2A.conf. A section name with a backslash
// ("KX4S2\MainData") is a sub-section.
class AppSettings {
public:
    static constexpr const char* kOrganisation = "ZEMO-KX4S2A";

    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool contains(const QString& section, const QString& key) const;
    void sync();
    QString fileName() const;
};

}  // namespace kx4
