#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace purrnal {

/// A file written under a temporary name beside its target and renamed over it only once it is whole and
/// on disk, so an interrupted write never leaves a half file under the final name. Until commit() the
/// target is untouched; a writer destroyed without a commit removes its temporary file. The file is the
/// owner's alone (mode 0600), as the store itself is: a backup holds the whole diary.
class ReplacingFile {
public:
    /// Opens a new temporary file beside `path`; false with a one-line `error` when the folder cannot be
    /// written.
    bool open(const std::string& path, std::string& error);
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    /// Appends `bytes`; a failure is remembered and reported by commit().
    void write(std::string_view bytes);
    /// Flushes the file to disk and renames it over the target; false with a one-line `error` when any
    /// write, the flush or the rename failed (the target is then as it was).
    bool commit(std::string& error);

private:
    void discard();

    std::string m_path;
    std::string m_temporary;
    std::FILE* m_file = nullptr;
    int m_writeError = 0;
};

/// Writes `text` to `path` through a ReplacingFile.
bool replaceFile(const std::string& path, std::string_view text, std::string& error);

} // namespace purrnal
