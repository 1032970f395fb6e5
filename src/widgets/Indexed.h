#pragma once

#include <QString>

namespace kx4 {

// The objectName of element index of a control array: "cmdRun_2".
inline QString indexed(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The control with its objectName set, as it is made: named(new QLabel(...), "lblX").
template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace kx4
