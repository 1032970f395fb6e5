/*
 * Maps the three controller variants to and from their names, gives each variant's axis count and
 * each axis index its letter, and checks a serial line rate against the accepted list; the
 * functions share no state.
 */
#include "SimModel.h"

#include <array>

namespace kx4sim {

std::optional<SimModel> modelFromName(const QString& name) {
    if (name == QLatin1String("KX4S1A")) return SimModel::KX4S1A;
    if (name == QLatin1String("KX4S1AU")) return SimModel::KX4S1AU;
    if (name == QLatin1String("KX4S2AU")) return SimModel::KX4S2AU;
    return std::nullopt;
}

QString modelName(SimModel model) {
    switch (model) {
        case SimModel::KX4S1A:
            return QStringLiteral("KX4S1A");
        case SimModel::KX4S1AU:
            return QStringLiteral("KX4S1AU");
        case SimModel::KX4S2AU:
            break;
    }
    // The KX4S2AU case reaches this line by its break, and so does any value outside the three
    // enumerators.
    return QStringLiteral("KX4S2AU");
}

int axisCount(SimModel model) {
    return model == SimModel::KX4S2AU ? 2 : 1;
}

QChar axisLetter(int axis) {
    // Every index other than AxisX, out-of-range ones included, gives 'Y'.
    return axis == AxisX ? QLatin1Char('X') : QLatin1Char('Y');
}

bool isSupportedBaud(int baud) {
    constexpr std::array<int, 5> rates{9600, 19200, 38400, 57600, 115200};
    for (int r : rates) {
        if (r == baud) return true;
    }
    return false;
}

}  // namespace kx4sim
