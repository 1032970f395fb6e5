#pragma once

namespace kx4 {

// The active level ("Low" = item 0, "High" = item 1, -1 = no selection) that
// the operator chose for the inputs of an axis: the mode choice boxes 1, 3 and
// 5 and the home-search choice boxes 13, 14 and 15. The input lamps of the
// status words read it; the parameter editor provides the real one.
class ActiveLevels {
public:
    virtual ~ActiveLevels() = default;
    virtual int modeItem(int axis, int index) const = 0;
    virtual int homeItem(int axis, int index) const = 0;
};

// Before the editor exists every level is "Low", the settings' default.
class DefaultActiveLevels : public ActiveLevels {
public:
    int modeItem(int, int) const override { return 0; }
    int homeItem(int, int) const override { return 0; }
};

}  // namespace kx4
