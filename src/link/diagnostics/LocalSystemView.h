#pragma once

#include "link/diagnostics/SystemView.h"

namespace kx4 {

// The machine itself. Files are read under `root` ("/" for the real system;
// a fixture tree in tests, which then also answer access and identity).
class LocalSystemView : public SystemView {
public:
    explicit LocalSystemView(const QString& root = QStringLiteral("/"));

    bool exists(const QString& path) const override;
    QString resolved(const QString& path) const override;
    QString linkTarget(const QString& path) const override;
    QStringList entries(const QString& folder) const override;
    QString readText(const QString& path) const override;

    FileAccess access(const QString& path) const override;
    UserIdentity user() const override;
    qint64 ownProcessId() const override;

protected:
    QString onDisk(const QString& path) const;
    QString fromDisk(const QString& diskPath) const;

private:
    QString root_;  // canonical, without a trailing "/"; empty for the real root
};

}  // namespace kx4
