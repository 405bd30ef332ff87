#pragma once

#include <cstddef>
#include <memory>

namespace purrnal {

/// Zeroed memory for a whole screen of pixels, aligned to and marked for the system's huge pages where it
/// has them: the first frame, which fills the screen, then takes a handful of page faults instead of two
/// thousand (an 8 MiB screen in 4 KiB pages).
class ScreenMemory {
public:
    /// `bytes` of zeroed memory, or nullptr when the system has none to give.
    static std::unique_ptr<ScreenMemory> allocate(size_t bytes);
    ~ScreenMemory();
    ScreenMemory(const ScreenMemory&) = delete;
    ScreenMemory& operator=(const ScreenMemory&) = delete;

    void* data() const { return m_data; }

private:
    struct PassKey {};

public:
    ScreenMemory(PassKey, void* data, size_t bytes) : m_data(data), m_bytes(bytes) {}

private:
    void* m_data;
    size_t m_bytes;
};

} // namespace purrnal
