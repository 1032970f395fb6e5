/*
 * Moves one axis at a constant pulse rate. The position is kept as a double so that slow speeds
 * accumulate fractions across ticks; position() reports the floor and stop() drops the fraction. A
 * jog runs to a bound, a move runs to its target clipped by the bounds, and a home search runs to
 * 0 and then creeps for a fixed time.
 */
#include "MotionModel.h"

#include <algorithm>
#include <cmath>

namespace kx4sim {

qint32 MotionModel::position() const {
    return static_cast<qint32>(std::floor(position_));
}

void MotionModel::setPosition(qint32 pulses) {
    position_ = pulses;
}

void MotionModel::setBounds(qint64 low, qint64 high) {
    // Clamped to the qint32 range, so a jog ends on the smallest or largest qint32 at most.
    low_ = std::max<qint64>(low, -2147483647LL - 1);
    high_ = std::min<qint64>(high, 2147483647LL);
}

void MotionModel::jog(int direction, double pulsesPerSecond, int speedValue) {
    kind_ = Kind::Jog;
    direction_ = direction < 0 ? -1 : 1;
    pps_ = pulsesPerSecond;
    speedValue_ = speedValue;
    stoppedAtBound_ = false;
}

void MotionModel::moveTo(qint64 target, double pulsesPerSecond, int speedValue) {
    kind_ = Kind::Move;
    moveTarget_ = double(target);
    direction_ = moveTarget_ < position_ ? -1 : 1;
    pps_ = pulsesPerSecond;
    speedValue_ = speedValue;
    stoppedAtBound_ = false;
}

void MotionModel::home(double highPps, int highValue, double lowValue) {
    kind_ = Kind::Home;
    moveTarget_ = 0;
    direction_ = position_ > 0 ? -1 : 1;
    pps_ = highPps;
    speedValue_ = highValue;
    homeCreeping_ = false;
    creepLeftMs_ = HomeCreepMs;
    creepValue_ = int(lowValue);
    stoppedAtBound_ = false;
}

void MotionModel::changeSpeed(double pulsesPerSecond, int speedValue) {
    if (kind_ != Kind::Jog && kind_ != Kind::Move) return;
    pps_ = pulsesPerSecond;
    speedValue_ = speedValue;
}

void MotionModel::stop() {
    kind_ = Kind::None;
    position_ = std::floor(position_);
    homeCreeping_ = false;
}

double MotionModel::target() const {
    if (kind_ == Kind::Home) return 0;
    // A jog heads for the bound in its direction; a move stops at its target or at the bound,
    // whichever comes first.
    const double bound = direction_ > 0 ? double(high_) : double(low_);
    if (kind_ == Kind::Jog) return bound;
    return direction_ > 0 ? std::min(moveTarget_, bound) : std::max(moveTarget_, bound);
}

qint64 MotionModel::advance(qint64 ms) {
    if (kind_ == Kind::None || ms <= 0) return 0;
    if (homeCreeping_) {
        const qint64 used = std::min(ms, creepLeftMs_);
        creepLeftMs_ -= used;
        if (creepLeftMs_ == 0) {
            position_ = 0;
            stop();
        }
        return used;
    }
    const double goal = target();
    const double distance = std::abs(goal - position_);
    // For example, 2000 pps for a 10 ms slice covers 20 pulses.
    const double step = pps_ * double(ms) / 1000.0;
    if (step < distance) {
        position_ += direction_ * step;
        return ms;
    }
    // Arrives within this slice.
    const qint64 used =
        pps_ > 0 ? std::min<qint64>(ms, qint64(std::ceil(distance * 1000.0 / pps_))) : ms;
    position_ = goal;
    if (kind_ == Kind::Home) {
        homeCreeping_ = true;
        speedValue_ = creepValue_;
        // The rest of the slice goes into the creep, so homing ends 300 ms after reaching 0
        // whatever the tick size.
        return used + advance(ms - used);
    }
    // Any jog, or a move that stopped short of its target, has ended on a bound.
    stoppedAtBound_ = kind_ == Kind::Jog || goal != moveTarget_;
    stop();
    return used;
}

}  // namespace kx4sim
