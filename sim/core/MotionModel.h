#pragma once

#include <QtGlobal>

namespace kx4sim {

// Kinematics of one axis: where it is and how it moves. Speeds are constant
// (no ramps); a move ends exactly on its target.
class MotionModel {
public:
    enum class Kind { None, Jog, Move, Home };

    // A home search travels to 0 at the high speed, then creeps for this long
    // at the low speed while it "finds" the sensors, and ends at 0.
    static constexpr qint64 HomeCreepMs = 300;

    Kind kind() const { return kind_; }
    bool active() const { return kind_ != Kind::None; }
    qint32 position() const;
    void setPosition(qint32 pulses);
    // Speed value (the units of the SPD command) of the running motion, else 0.
    int speedValue() const { return active() ? speedValue_ : 0; }
    int direction() const { return direction_; }

    // Positions a jog or move may not pass; a motion that stops on one of
    // them reports stoppedAtBound().
    void setBounds(qint64 low, qint64 high);
    bool stoppedAtBound() const { return stoppedAtBound_; }

    void jog(int direction, double pulsesPerSecond, int speedValue);
    void moveTo(qint64 target, double pulsesPerSecond, int speedValue);
    void home(double highPps, int highValue, double lowValue);
    void changeSpeed(double pulsesPerSecond, int speedValue);
    void stop();

    // Moves for at most ms milliseconds; returns the time used, which is less
    // than ms only when the motion ended.
    qint64 advance(qint64 ms);

private:
    double target() const;

    Kind kind_ = Kind::None;
    double position_ = 0;
    double pps_ = 0;
    int speedValue_ = 0;
    int direction_ = 0;
    double moveTarget_ = 0;
    bool homeCreeping_ = false;
    qint64 creepLeftMs_ = 0;
    int creepValue_ = 0;
    qint64 low_ = -2147483647LL - 1;
    qint64 high_ = 2147483647LL;
    bool stoppedAtBound_ = false;
};

}  // namespace kx4sim
