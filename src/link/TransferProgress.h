#pragma once

namespace kx4 {

// Where a register transfer reports its progress: one step per register,
// before its first attempt. The progress window of a transfer run implements it.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    virtual void advance() = 0;
};

}  // namespace kx4
