#pragma once

#include <filesystem>
#include <string>

namespace purrnal {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
/// TempFolder goes. Two TempFolders never share a folder, even across test processes running at once.
class TempFolder {
public:
    /// Makes the folder "purrnal-`label`-XXXXXX"; a failure fails the running test.
    explicit TempFolder(const std::string& label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// The path of `name` inside the folder, as text.
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace purrnal
