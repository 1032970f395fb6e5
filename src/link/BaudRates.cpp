/*
 * Looks up the controller's line rates by their text in kBaudRates, in table order, so the names
 * come slowest first.
 */
#include "link/BaudRates.h"

namespace kx4 {

QStringList BaudRateNames() {
    QStringList names;
    for (const BaudRate& row : kBaudRates) names << QString::fromLatin1(row.rate);
    return names;
}

bool IsBaudRate(const QString& rate) {
    return FindBaudRate(rate) != nullptr;
}

const BaudRate* FindBaudRate(const QString& rate) {
    // Exact text match only: "09600" or " 9600" finds no row.
    for (const BaudRate& row : kBaudRates)
        if (rate == QLatin1String(row.rate)) return &row;
    return nullptr;
}

}  // namespace kx4
