/*
 * Builds the new content in a hidden sibling of the target and swaps it in with a rename. The
 * calls run open, write, commit; the first write error stays in m_writeError, and commit skips its
 * later steps once that is set. A non-empty m_temporary means there is a file to remove, which
 * discard does after a failure, on reopening and on destruction.
 */
#include "backup/ReplacingFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace purrnal {

namespace {

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "diary.json" has no parent, so it yields ".".
    return folder.empty() ? "." : folder;
}

} // namespace

bool ReplacingFile::open(const std::string& path, std::string& error) {
    discard();
    m_path = path;
    m_writeError = 0;
    const std::string folder = folderOf(path);
    // The temporary must share the target's folder, because rename cannot cross file systems:
    // "out/diary.json" gives "out/.diary.json.XXXXXX". mkstemp overwrites the X's in place, so
    // pattern then holds the real name.
    std::string pattern = (folder == "." ? std::string() : folder + "/") + "." +
                          std::filesystem::path(path).filename().string() + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot write in " + folder + ": " + std::strerror(errno);
        return false;
    }
    m_temporary = pattern;
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        // The message is built before close, which may change errno.
        error = "cannot write in " + folder + ": " + std::strerror(errno);
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::write(std::string_view bytes) {
    if (m_file && m_writeError == 0 && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        m_writeError = errno ? errno : EIO;
}

bool ReplacingFile::commit(std::string& error) {
    if (!m_file) {
        error = "nothing to write to " + m_path;
        return false;
    }
    if (m_writeError == 0 && std::fflush(m_file) != 0)
        m_writeError = errno;
    if (m_writeError == 0 && ::fsync(::fileno(m_file)) != 0)
        m_writeError = errno;
    // Closed even after an earlier error, and m_file is cleared at once so that discard cannot
    // close it again.
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (m_writeError == 0 && closed != 0)
        m_writeError = errno;
    if (m_writeError == 0 && std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        m_writeError = errno;
    if (m_writeError != 0) {
        error = "cannot write " + m_path + ": " + std::strerror(m_writeError);
        discard();
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it leaves the destructor
    // nothing to remove.
    m_temporary.clear();
    // The rename itself reaches the disk with its folder.
    if (const int dir = ::open(folderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void ReplacingFile::discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) {
        std::remove(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool replaceFile(const std::string& path, std::string_view text, std::string& error) {
    ReplacingFile file;
    if (!file.open(path, error))
        return false;
    file.write(text);
    return file.commit(error);
}

} // namespace purrnal
