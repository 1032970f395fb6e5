#pragma once

namespace kx4 {

// The operator's request to stop one run: made by whoever offers the stop (a
// progress window's Cancel, Ctrl-C between registers), read by the run. Each
// run has its own, so a request never outlives the run it was made for.
class CancelToken {
public:
    void request() { requested_ = true; }
    bool requested() const { return requested_; }

private:
    bool requested_ = false;
};

}  // namespace kx4
