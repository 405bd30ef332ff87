#pragma once

#include <stdexcept>
#include <string>

namespace purrnal {

/// A write to the KeyValueStore that did not reach the disk, or a read of it that failed (a damaged file, an
/// I/O error). The message is one line naming the store, the key where there is one, and the cause. The
/// store's memory and its file still agree afterwards.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace purrnal
