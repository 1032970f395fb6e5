#include "link/OperatorErrors.h"

#include "base/Messages.h"

namespace kx4 {

namespace {

struct Entry {
    const char* code;
    int message;
};

// Indexed by OperatorError.
constexpr Entry kErrors[] = {
    {"501", 142},  // "X Axis is already driving now."
    {"502", 143},  // "Y Axis is already driving now."
    {"503", 112},  // "Please select Axis."
    {"504", 113},  // "Please input numcer from 0 to 63 for REG."
    {"505", 116},  // "Please input number."
    {"506", 117},  // "Please input number within the limits."
};

const Entry& entry(OperatorError error) {
    return kErrors[static_cast<int>(error)];
}

}  // namespace

QString OperatorErrorCode(OperatorError error) {
    return QString::fromLatin1(entry(error).code);
}

int OperatorErrorMessage(OperatorError error) {
    return entry(error).message;
}

}  // namespace kx4
