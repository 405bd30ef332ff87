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

TEST(FestivalNames, LabelsFindTheirIndex) {
    struct Case {
        const char* label;
        int index;
    };
    for (Case c : {Case{"母亲节", 0},
                   {"春分", 3},
                   {"秋分", 3},
                   {"白露", 26},
                   {"元旦", 27},
                   {"爱迪生生日", 38},
                   {"达尔文生日", 37},
                   {"情人节", 39},
                   {"世界读书日", 68},
                   {"圣诞节", 156},
                   {"春节", 158},
                   {"中秋节", 167},
                   {"除夕", 173},
                   {"除夕 ", -1},
                   {"", -1},
                   {"国际幸福", -1}}) {
        EXPECT_EQ(festivalIndexOf(c.label), c.index) << c.label;
    }
}
