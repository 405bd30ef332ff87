#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace purrnal {

TempFolder::TempFolder(const std::string& label) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("purrnal-" + label + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
    else
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
}

TempFolder::~TempFolder() {
    if (m_path.empty())
        return;
    std::error_code ignored;
    // A test may have made a part read-only; give it back so everything can go.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace purrnal
