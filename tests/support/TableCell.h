#pragma once

#include <QtTest>

namespace kx4test {

// The current row's value of a data column, usable inside an expression
// (QFETCH only declares a variable).
template <typename T>
T cell(const char* column) {
    return *static_cast<T*>(QTest::qData(column, qMetaTypeId<T>()));
}

}  // namespace kx4test
