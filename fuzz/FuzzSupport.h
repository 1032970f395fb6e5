#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <cstddef>
#include <cstdint>

namespace kx4fuzz {

// The first bytes of an input choose the case (model, axis, scale); the rest
// is the payload. Reading past the end gives zeros, so every input is valid.
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return offset_ < size_ ? data_[offset_++] : 0; }
    // Little-endian; one call after the other, as the operands of | are unordered.
    std::uint16_t word() {
        const std::uint16_t low = byte();
        return std::uint16_t(low | byte() << 8);
    }
    std::uint32_t dword() {
        const std::uint32_t low = word();
        return low | std::uint32_t(word()) << 16;
    }
    QByteArray rest() {
        const std::size_t from = offset_ < size_ ? offset_ : size_;
        offset_ = size_;
        return QByteArray(reinterpret_cast<const char*>(data_ + from), qsizetype(size_ - from));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

// One application object for the whole run, with settings in a folder of its
// own so that a run never touches the operator's (the targets write none). It
// lives until the process ends: the fuzzer ends it with exit(), and destroying
// it then would run after Qt's own globals are gone.
inline void startApplication() {
    if (QCoreApplication::instance()) return;
    const QByteArray settings = QDir::tempPath().toUtf8() + "/kx4fuzz-settings";
    qputenv("XDG_CONFIG_HOME", settings);
    qputenv("XDG_RUNTIME_DIR", settings);
    static int argc = 1;
    static char name[] = "kx4fuzz";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// A broken promise of the code under test: abort, so that the fuzzer keeps the input.
inline void expect(bool holds, const char* promise) {
    if (!holds) qFatal("broken promise: %s", promise);
}

}  // namespace kx4fuzz
