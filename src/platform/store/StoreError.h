#pragma once

#include <stdexcept>
#include <string>

namespace purrnal {

/// A write to the KeyValueStore that did not reach the disk, or a read of it that failed (a damaged file, an
/// I/O error). The message is one line naming the store, the key where there is one, and the cause. The
/// store's memory and its file still agree afterwards.
class StoreError : public std::runtime_error {
public:
    /// What went wrong, for callers that tell the user in their own words.
    enum class Cause { Other, Full, Damaged, ReadOnly, Busy };
    explicit StoreError(const std::string& message, Cause cause = Cause::Other)
        : std::runtime_error(message), m_cause(cause) {}
    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

} // namespace purrnal
