#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace purrnal {

/// A whole file mapped read-only into memory, unmapped when the object goes. The bytes are the page cache's
/// own: nothing is copied, and pages are read in as they are first touched. A file that another program cuts
/// short while it is mapped faults the process on the next read of a lost page, so map only files that
/// are replaced by renaming, never rewritten in place.
class MappedFile {
public:
    /// The file at `path` mapped; an empty mapping (data() null) when it cannot be opened or mapped or is
    /// empty.
    static MappedFile open(const std::string& path);

    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// The first byte, or null for an empty mapping; valid while the object lives.
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace purrnal
