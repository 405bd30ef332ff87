/*
 * Checks that the festival names give FestivalCount distinct texts, none of them empty, and that
 * the listed indices hold names ending in the word for birthday.
 */
#include "platform/art/FestivalNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace purrnal;

TEST(FestivalNames, EveryIndexHasItsOwnText) {
    const auto& names = festivalNames();
    std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), static_cast<size_t>(FestivalCount));
    EXPECT_FALSE(unique.contains(""));
    for (int k : {28, 29, 32,  34,  37,  38,  42,  49,  57,  59,  74,  75,  82,  88,
                  92, 98, 109, 112, 117, 119, 131, 133, 134, 137, 139, 142, 144, 146})
        EXPECT_TRUE(names[k].ends_with("生日")) << k << " " << names[k];
}
