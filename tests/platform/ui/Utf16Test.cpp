#include "platform/ui/Utf16.h"

#include <gtest/gtest.h>

using namespace purrnal;

TEST(Utf16, CountsAndCutsInSixteenBitUnitsWithoutSplittingPairs) {
    struct Case {
        const char* text;
        size_t length;
        size_t cut;
        const char* prefix;
    };
    const Case cases[] = {
        {"周末午后", 4, 3, "周末午"},
        {"ab", 2, 3, "ab"},
        {"😺猫", 3, 1, ""},     // the cut would split the emoji's pair: it falls before it
        {"猫😺猫", 4, 2, "猫"}, // the same in the middle
        {"猫😺猫", 4, 3, "猫😺"},
        {"", 0, 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16Length(c.text), c.length) << c.text;
        EXPECT_EQ(utf16Prefix(c.text, c.cut), c.prefix) << c.text;
    }
}

TEST(Utf16, UnitAtIndexesSurrogateHalves) {
    EXPECT_EQ(utf16At("开心", 1), u'心');
    EXPECT_EQ(utf16At("😺", 0), char16_t{0xD83D});
    EXPECT_EQ(utf16At("😺", 1), char16_t{0xDE3A});
    EXPECT_EQ(utf16At("a", 5), char16_t{0});
    EXPECT_EQ(utf8FromUnit(u'心'), "心");
    EXPECT_EQ(utf8FromUnit(char16_t{0xD83D}), "\xEF\xBF\xBD");
}

TEST(Utf16, MalformedBytesCountAsOneReplacementEach) {
    EXPECT_EQ(utf16Length("\xFF\xFE"), 2u);
    EXPECT_EQ(utf16Length("\xE5\xBF"), 2u); // a truncated three-byte sequence
}
