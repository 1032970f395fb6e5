/*
 * Estimates how a program moves its axes without asking the controller. An AxisRun walks one
 * axis's registers from 0. It checks each row once, follows each jump once and unrolls repeats,
 * and turns every move into time-position samples along a trapezoid speed profile.
 * ComputeProgramPreview runs X, then Y on the 2-axis model, collecting the time spans of X moves
 * marked Both. pathOf merges the sample times of both axes, and AxisCursor interpolates each axis
 * at those times to build the X-Y path.
 */
#include "program/ProgramPreview.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "base/Messages.h"
#include "link/Units.h"
#include "program/ProgramCommands.h"
#include "program/ProgramTable.h"
#include "program/ProgramValidation.h"

namespace kx4 {

namespace {

// Parameter numbers the estimate reads.
constexpr int kMultiplier = 1, kAccel = 2, kDecel = 3, kStartSpeed = 4, kDriveSpeed1 = 5,
              kPostTimer1 = 9, kHomeHighSpeed = 13, kScaleN = 18, kScaleD = 19;
// Speeds are parameter x multiplier pulses/s; ramps are rate x multiplier x
// this many pulses/s per second.
constexpr double kRampFactor = 125;
// Points drawn along each ramp of a move.
constexpr int kRampPoints = 6;

// A parameter that is not finite or not positive counts as 1, so every divisor and factor below
// stays positive.
double param(const ParamValues& values, int axis, int number) {
    const double v = values[axis][number];
    return std::isfinite(v) && v > 0 ? v : 1;
}

double pulsesPerUnit(const ParamValues& values, int axis) {
    // Pulses per user unit: with scale N 1000 and D 2, one unit is 500 pulses.
    return param(values, axis, kScaleN) / param(values, axis, kScaleD);
}

// A move in pulses and seconds: the start speed, the peak speed, the two ramp rates, the distance
// and the length of each phase.
struct Profile {
    double v0, vPeak, accel, decel, distance;
    double tAccel = 0, tCruise = 0, tDecel = 0;
    double total() const { return tAccel + tCruise + tDecel; }
    // Pulses covered after t seconds.
    double at(double t) const {
        // Distance grows as v0·t + a·t²/2 on the rise. The fall is cut at tDecel and the result at
        // distance, so any t past the end gives the whole move.
        if (t <= tAccel) return v0 * t + accel * t * t / 2;
        const double dAccel = v0 * tAccel + accel * tAccel * tAccel / 2;
        if (t <= tAccel + tCruise) return dAccel + vPeak * (t - tAccel);
        const double u = std::min(t - tAccel - tCruise, tDecel);
        return std::min(distance, dAccel + vPeak * tCruise + vPeak * u - decel * u * u / 2);
    }
};

// A trapezoid (or, when the move is too short to reach the drive speed, a
// triangle) from the start speed up to the drive speed and back down.
Profile profileOf(const ParamValues& values, int axis, double driveSpeed, double pulses) {
    const double mult = param(values, axis, kMultiplier);
    Profile p{};
    p.distance = std::abs(pulses);
    // Example: multiplier 1, start 100, drive 1000 and ramp rate 8 give v0 100, vMax 1000 and a
    // ramp of 8·125 = 1000 pulses/s².
    const double vMax = driveSpeed * mult;
    // The start speed is capped at the drive speed, so the ramps never run backwards.
    p.v0 = std::min(param(values, axis, kStartSpeed) * mult, vMax);
    p.accel = param(values, axis, kAccel) * mult * kRampFactor;
    p.decel = param(values, axis, kDecel) * mult * kRampFactor;
    const double v02 = p.v0 * p.v0;
    // The distance needed to climb from v0 to vMax and fall back to v0. With the example numbers
    // it is 495 + 495 = 990 pulses.
    const double rampDistance =
        (vMax * vMax - v02) / (2 * p.accel) + (vMax * vMax - v02) / (2 * p.decel);
    p.vPeak = vMax;
    // A move shorter than its ramps gets a lower peak where the two ramps meet. From d1 =
    // (v²−v0²)/2a and d2 = (v²−v0²)/2b with d1+d2 = d, it follows that v² = v0² + 2d·ab/(a+b).
    if (rampDistance > p.distance)
        p.vPeak = std::sqrt(v02 + 2 * p.distance * p.accel * p.decel / (p.accel + p.decel));
    p.tAccel = (p.vPeak - p.v0) / p.accel;
    p.tDecel = (p.vPeak - p.v0) / p.decel;
    const double dAccel = p.v0 * p.tAccel + p.accel * p.tAccel * p.tAccel / 2;
    const double dDecel = p.v0 * p.tDecel + p.decel * p.tDecel * p.tDecel / 2;
    // For 10000 pulses at the example numbers: tAccel = tDecel = 0.9 s, and cruise
    // (10000−990)/1000 = 9.01 s. The max stops rounding in the triangle case from giving a
    // negative cruise.
    p.tCruise = std::max(0.0, (p.distance - dAccel - dDecel) / p.vPeak);
    return p;
}

// Text that does not parse counts as 0, so an empty Speed, Timer or Both cell takes the defaults
// used in step.
double number(const QString& text) {
    bool ok = false;
    const double v = ParseNumber(text.trimmed(), &ok);
    return ok ? v : 0;
}

// The Refused tooltip: the texts of the failed checks, one per line.
QString messagesOf(const CheckFailures& failures) {
    QStringList texts;
    for (const int message : failures) texts << LoadMessage(message);
    return texts.join(QLatin1Char('\n'));
}

// Runs the program of one axis from register 0.
class AxisRun {
public:
    AxisRun(const ProgramTable& table, const ControllerState& state, const ParamValues& values,
            int axis, int stepLimit)
        : table_(table), state_(state), values_(values), axis_(axis), stepLimit_(stepLimit) {}

    // Every register run counts toward stepLimit. A run that exceeds it gets a Capped mark at the
    // register it would have run next, so a long repeat or loop still ends.
    AxisPreview run(QList<std::pair<double, double>>* jointMoves) {
        joint_ = jointMoves;
        out_.samples.append({0, 0, -1});
        int reg = 0;
        int steps = 0;
        // A jump to a register outside the table ends the run without a mark.
        while (reg >= 0 && reg < ProgramTable::kRegisters) {
            if (++steps > stepLimit_) {
                mark(PreviewMarkKind::Capped, reg, QStringLiteral("..."),
                     QStringLiteral("The preview stops after %1 steps").arg(stepLimit_));
                break;
            }
            reg = step(reg);
        }
        return out_;
    }

private:
    // Runs one register; the next one, or -1 at the end.
    int step(int reg) {
        const ProgramRow row = table_.row(axis_, reg);
        const ProgramCommandSpec* spec = FindProgramCommand(row.command);
        if (!spec) return -1;  // a free register ends the run
        // Set once any register with a known command is reached.
        out_.ran = true;
        // A register is checked only the first time it runs, so later passes through a repeat skip
        // the check. A refused row gets a "!" mark with the messages and ends the run.
        if (!checked_.contains(reg)) {
            CheckFailures failures;
            if (!CheckRegister(state_, values_, table_, axis_, reg, &failures)) {
                mark(PreviewMarkKind::Refused, reg, QStringLiteral("!"), messagesOf(failures));
                return -1;
            }
            checked_.insert(reg);
        }
        switch (spec->command) {
            case ProgramCommand::ABS:
            case ProgramCommand::INC: {
                const double data = number(row.data);
                // ABS data is the target itself, while INC adds the data to the current position,
                // both in user units.
                const double target =
                    spec->command == ProgramCommand::ABS ? data : position_ + data;
                // Speed picks drive speed 1 to 4, which are parameters 5 to 8. Values are clamped,
                // so "7" uses speed 4 and an empty cell uses speed 1.
                const int speed = std::clamp(int(number(row.speed)), 1, 4);
                // Only an X move on the 2-axis model with Both equal to 1 is recorded as joint.
                move(reg, target, param(values_, axis_, kDriveSpeed1 + speed - 1),
                     axis_ == X && state_.is2Axis() && number(row.both) == 1);
                // Timer 1 to 3 picks post timer parameters 9 to 11, read as milliseconds. Any
                // other value adds no wait.
                const int timer = int(number(row.timer));
                if (timer >= 1 && timer <= 3)
                    wait(reg, param(values_, axis_, kPostTimer1 + timer - 1) / 1000);
                return reg + 1;
            }
            case ProgramCommand::HOM:
                // A home search is drawn as a move to position 0 at the home high speed, and is
                // never joint.
                move(reg, 0, param(values_, axis_, kHomeHighSpeed), false);
                return reg + 1;
            case ProgramCommand::TIM:
                // TIM data is read as milliseconds.
                wait(reg, number(row.data) / 1000);
                return reg + 1;
            case ProgramCommand::IJP: {
                const QString data = row.data.trimmed();
                // The run goes on at the next register, as if the input never came.
                mark(PreviewMarkKind::JumpNotTaken, reg, QStringLiteral("IJP ") + data,
                     QStringLiteral("Input jump %1 drawn as not taken").arg(data));
                return reg + 1;
            }
            case ProgramCommand::JMP: {
                const int to = int(std::lround(number(row.data)));
                // The first arrival at a JMP register jumps; the second ends the run with a Loop
                // mark. Example: a JMP 0 at register 5 runs 0 to 5 twice, then marks the loop.
                if (jumped_.contains(reg)) {
                    mark(PreviewMarkKind::Loop, reg, QStringLiteral("JMP %1").arg(to),
                         QStringLiteral("The program repeats from register %1").arg(to));
                    return -1;
                }
                jumped_.insert(reg);
                return to;
            }
            case ProgramCommand::REP:
                // The entry holds the register after REP and its count, at least 1. Nested REPs
                // stack, and the innermost is closed first.
                repeats_.append({reg + 1, std::max(1, int(std::lround(number(row.data))))});
                return reg + 1;
            case ProgramCommand::RPE:
                // Example: REP 3 at register 2 and RPE at register 5. The counter goes 3→2 and 1,
                // jumping back to register 3 each time, then reaches 0, is dropped, and the run
                // goes on at 6. So registers 3 to 4 run three times. An RPE with no open REP is
                // passed over.
                if (repeats_.isEmpty()) return reg + 1;
                if (--repeats_.last().second > 0) return repeats_.last().first;
                repeats_.removeLast();
                return reg + 1;
            case ProgramCommand::END:
                return -1;
            case ProgramCommand::NOP:
            // These rows take no time and do not move the axis in this estimate.
            case ProgramCommand::OUT:
            case ProgramCommand::OTP:
                return reg + 1;
        }
        // Any command the switch does not name goes on to the next register.
        return reg + 1;
    }

    void move(int reg, double target, double driveSpeed, bool joint) {
        // Counted even when the move covers no distance.
        ++out_.moves;
        const double scale = pulsesPerUnit(values_, axis_);
        const double pulses = (target - position_) * scale;
        const double start = time_;
        // A move under half a pulse takes no time and adds only the end sample.
        if (std::abs(pulses) >= 0.5) {
            const Profile p = profileOf(values_, axis_, driveSpeed, pulses);
            const double sign = pulses < 0 ? -1 : 1;
            QList<double> times;
            // Six evenly spaced times on each ramp. No point is placed where the cruise ends, so
            // the cruise is drawn up to the first point of the fall.
            for (int i = 1; i <= kRampPoints; ++i) times << p.tAccel * i / kRampPoints;
            for (int i = 1; i <= kRampPoints; ++i)
                times << p.tAccel + p.tCruise + p.tDecel * i / kRampPoints;
            double last = 0;
            for (const double t : times) {
                // Equal times are skipped; for example, a ramp of zero length when v0 equals the
                // peak would repeat a time.
                if (t <= last) continue;
                last = t;
                out_.samples.append({start + t, position_ + sign * p.at(t) / scale, reg});
            }
            time_ = start + p.total();
        }
        // When the last ramp point already sits at this time for this row, it is set to the exact
        // target instead of adding a second point. Otherwise an end sample is added, which also
        // covers a zero-length move.
        position_ = target;
        if (out_.samples.last().time < time_ || out_.samples.last().row != reg)
            out_.samples.append({time_, position_, reg});
        else
            out_.samples.last().position = position_;
        // Only joint moves that took time are recorded, as start and end times in run order, for
        // pathOf.
        if (joint && joint_ && time_ > start) joint_->append({start, time_});
    }

    void wait(int reg, double seconds) {
        // A wait adds a flat stretch that ends at the new time.
        if (seconds <= 0) return;
        time_ += seconds;
        out_.samples.append({time_, position_, reg});
    }

    void mark(PreviewMarkKind kind, int reg, const QString& text, const QString& tooltip) {
        // Marks sit at the current time and position, before the register has any effect.
        out_.marks.append({kind, time_, position_, reg, text, tooltip});
    }

    const ProgramTable& table_;
    const ControllerState& state_;
    const ParamValues& values_;
    const int axis_;
    const int stepLimit_;
    AxisPreview out_;
    QList<std::pair<double, double>>* joint_ = nullptr;
    // checked_ holds registers that passed the checks; jumped_ holds JMP registers already
    // followed once.
    QSet<int> checked_, jumped_;
    QList<std::pair<int, int>> repeats_;  // first register of the block, runs left
    double time_ = 0, position_ = 0;
};

// Walks the samples of one axis in rising time.
class AxisCursor {
public:
    // The index only moves forward, so at() must be called with t that never decreases.
    explicit AxisCursor(const QList<PreviewSample>& samples) : s_(samples) {}
    // Position at t, and the row of the stretch it lies in.
    std::pair<double, int> at(double t) {
        while (i_ < s_.size() && s_[i_].time < t) ++i_;
        // Past the last sample the axis holds its final position, and no row is reported.
        if (i_ >= s_.size()) return {s_.last().position, -1};
        if (i_ == 0) return {s_[0].position, -1};
        const PreviewSample& a = s_[i_ - 1];
        const PreviewSample& b = s_[i_];
        const double span = b.time - a.time;
        // A stretch of zero length yields b's position.
        const double f = span > 0 ? (t - a.time) / span : 1;
        // The row is reported only when the axis moves in that stretch, so an axis standing still
        // claims no segment.
        const int row = a.position != b.position ? b.row : -1;
        return {a.position + f * (b.position - a.position), row};
    }

private:
    const QList<PreviewSample>& s_;
    qsizetype i_ = 0;
};

QList<PreviewPathPoint> pathOf(const ProgramPreview& preview,
                               const QList<std::pair<double, double>>& joints) {
    // The sorted union of every sample time of both axes, without duplicates.
    QList<double> times;
    for (const AxisPreview& axis : preview.axes)
        for (const PreviewSample& s : axis.samples) times << s.time;
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    AxisCursor x(preview.axes[X].samples), y(preview.axes[Y].samples);
    QList<PreviewPathPoint> path;
    qsizetype j = 0;
    for (const double t : times) {
        while (j < joints.size() && joints[j].second < t) ++j;
        // Inside a joint move both axes run as one straight line.
        const bool inside = j < joints.size() && t > joints[j].first && t < joints[j].second;
        const auto [px, rowX] = x.at(t);
        const auto [py, rowY] = y.at(t);
        // Points strictly inside a joint span are dropped. The path then joins the span's start
        // and end points with a straight line.
        if (inside) continue;
        const QPointF at(px, py);
        // The row of the X stretch is taken when X moves; otherwise the row of Y.
        const int row = rowX >= 0 ? rowX : rowY;
        // A point equal to the previous one is dropped.
        if (!path.isEmpty() && path.last().at == at) continue;
        path.append({at, row});
    }
    return path;
}

}  // namespace

ProgramPreview ComputeProgramPreview(const ProgramTable& table, const ControllerState& state,
                                     const ParamValues& values, int stepLimit) {
    ProgramPreview preview;
    preview.twoAxis = state.is2Axis();
    QList<std::pair<double, double>> joints;
    // X runs first and collects the joint spans; Y passes nullptr and records none.
    preview.axes[X] = AxisRun(table, state, values, X, stepLimit).run(&joints);
    if (!preview.twoAxis) {
        // On the 1-axis model Y holds only the origin sample, and the path stays empty.
        preview.axes[Y].samples.append({0, 0, -1});
        return preview;
    }
    preview.axes[Y] = AxisRun(table, state, values, Y, stepLimit).run(nullptr);
    preview.path = pathOf(preview, joints);
    return preview;
}

}  // namespace kx4
