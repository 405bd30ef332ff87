/*
 * Pins down how ReplacingFile swaps a file's content: text written before the commit stays out of
 * the target, giving up leaves the old content with nothing beside it, and a commit puts the
 * joined pieces under the name, readable and writable by the owner alone.
 */
#include "backup/ReplacingFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace purrnal;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t filesIn(const TempFolder& dir) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

} // namespace

TEST(ReplacingFile, TheTargetChangesOnlyWhenTheWholeFileIsCommitted) {
    TempFolder dir;
    const std::string target = dir.file("backup.json");
    // The unnamed stream closes at the end of this statement, so the old text is in the file
    // before the writer opens.
    std::ofstream(target) << "the old backup";
    std::string error;
    {
        // Destroyed at the closing brace without a commit: that is the giving up the next two
        // checks look at.
        ReplacingFile file;
        ASSERT_TRUE(file.open(target, error)) << error;
        file.write("half of a new one");
        EXPECT_EQ(slurp(target), "the old backup") << "nothing shows under the name before the commit";
    }
    EXPECT_EQ(slurp(target), "the old backup") << "a write given up on leaves the old file";
    EXPECT_EQ(filesIn(dir), 1u) << "and no temporary file beside it";

    ReplacingFile file;
    ASSERT_TRUE(file.open(target, error)) << error;
    file.write("the new ");
    file.write("backup");
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(slurp(target), "the new backup");
    EXPECT_EQ(filesIn(dir), 1u);
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(target).permissions(), perms::owner_read | perms::owner_write)
        << "the whole diary is for its owner's eyes, as the store is";
}
