#pragma once
// Helpers shared by the fuzz targets: the input as a program text, and a
// small reader of control bytes taken from the front of the input.

#include "platform/text.h"
#include "platform/text_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// Texts longer than this are cut: the targets look for faults, not for the
// engine's speed on megabytes, and short inputs keep executions fast.
constexpr size_t kMaxTextBytes = 8192;

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size < kMaxTextBytes ? size : kMaxTextBytes};
}

// Takes control bytes from the front of the input; 0 once it is used up.
class Controls {
public:
    Controls(const uint8_t*& data, size_t& size, size_t count) {
        const size_t taken = count < size ? count : size;
        m_bytes = std::string_view(reinterpret_cast<const char*>(data), taken);
        data += taken;
        size -= taken;
    }
    uint8_t Byte(size_t i) const {
        return i < m_bytes.size() ? static_cast<uint8_t>(m_bytes[i]) : 0;
    }
    bool Bit(size_t i) const { return (Byte(i / 8) >> (i % 8)) & 1; }
    int32_t Int(size_t i) const {
        uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k)
            value = (value << 8) | Byte(i + k);
        return static_cast<int32_t>(value);
    }

private:
    std::string_view m_bytes;
};

// A check that must hold: a failure is a finding, so it aborts loudly.
inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace fuzz
