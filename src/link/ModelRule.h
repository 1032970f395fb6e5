#pragma once

#include <QLatin1String>
#include <QString>

namespace kx4 {

// The model code is the first five characters of the model name that the
// controller reports ("KX4S1A", "KX4S1AU", "KX4S2AU").
inline constexpr QLatin1String kOneAxisModelCode("KX4S1");
inline constexpr QLatin1String kTwoAxisModelCode("KX4S2");

inline QString ModelCode(const QString& modelName) {
    return modelName.left(kTwoAxisModelCode.size());
}

// The controller is the 2-axis model when its model code is "KX4S2";
// otherwise X is its only axis.
inline bool IsTwoAxisModel(const QString& modelName) {
    return ModelCode(modelName) == kTwoAxisModelCode;
}

// The model code names the 1-axis model.
inline bool IsOneAxisModel(const QString& modelName) {
    return ModelCode(modelName) == kOneAxisModelCode;
}

}  // namespace kx4
