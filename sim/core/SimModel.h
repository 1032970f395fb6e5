#pragma once

#include <QString>
#include <optional>

namespace kx4sim {

// The three controller variants the simulator can pose as.
enum class SimModel { KX4S1A, KX4S1AU, KX4S2AU };

std::optional<SimModel> modelFromName(const QString& name);
QString modelName(SimModel model);
int axisCount(SimModel model);

// Axis indexes as the controller names them: 0 = "X", 1 = "Y".
constexpr int AxisX = 0;
constexpr int AxisY = 1;
constexpr int MaxAxes = 2;

QChar axisLetter(int axis);

// The line rates the controller accepts for its serial interface.
bool isSupportedBaud(int baud);

}  // namespace kx4sim
