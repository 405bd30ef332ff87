/*
 * Maps a regular file and is the mapping's only owner: a move hands over pointer and size and
 * empties the source, so nothing is unmapped twice. A failed open gives an empty object and no
 * cause.
 */
#include "platform/art/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace purrnal {

MappedFile MappedFile::open(const std::string& path) {
    MappedFile file;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return file;
    struct stat info {};
    // mmap refuses a length of zero, so an empty file stays unmapped.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        size_t size = static_cast<size_t>(info.st_size);
        void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED)
            file.m_data = static_cast<const uint8_t*>(data), file.m_size = size;
    }
    // The mapping keeps the file's pages without the descriptor.
    ::close(fd);
    return file;
}

MappedFile::~MappedFile() {
    if (m_data)
        ::munmap(const_cast<uint8_t*>(m_data), m_size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check, moving an object onto itself would unmap its bytes and keep pointing at
    // them.
    if (this != &other) {
        if (m_data)
            ::munmap(const_cast<uint8_t*>(m_data), m_size);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

} // namespace purrnal
