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

TEST(Utf16, IllFormedSequencesReadAsOneReplacementPerBadPart) {
    struct Case {
        const char* bytes;
        size_t units;
    };
    const Case cases[] = {
        {"\xFF\xFE", 2},         // bytes that never start a character
        {"\xE5\xBF", 1},         // a three-byte character cut off after two
        {"\xC0\xAF", 2},         // an overlong "/"
        {"\xED\xA0\x80", 3},     // a surrogate encoded in UTF-8
        {"\xF5\x80\x80\x80", 4}, // a lead byte above F4
        {"a\xE5\xBF\xE5\xBF\x83", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf16Length(c.bytes), c.units) << testing::PrintToString(c.bytes);
    EXPECT_EQ(utf16At("\xC0\xAF", 0), char16_t{0xFFFD});
}

TEST(Utf16, GraphemeClustersStayWholeWhenCutOrStepped) {
    const std::string thumbs = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // thumbs up, medium skin tone: 4 units
    const std::string flag = "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3";   // a flag of two regional letters
    const std::string accent = "e\xCC\x81";                        // e and a combining acute accent
    struct Case {
        std::string text;
        size_t units;
        std::string prefix;
    };
    const Case cases[] = {
        {"猫" + thumbs, 3, "猫"}, {"猫" + thumbs, 5, "猫" + thumbs},
        {flag + "猫", 2, ""},     {flag + "猫", 4, flag},
        {accent + "x", 1, ""},    {"开心喵", 2, "开心"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphemePrefix(c.text, c.units), c.prefix) << c.text << " " << c.units;

    const std::string text = "a" + thumbs + flag + accent;
    EXPECT_EQ(previousGrapheme(text, text.size()), text.size() - accent.size());
    EXPECT_EQ(previousGrapheme(text, 1 + thumbs.size()), 1u);
    EXPECT_EQ(nextGrapheme(text, 1), 1 + thumbs.size());
    EXPECT_EQ(nextGrapheme(text, text.size()), text.size());
    EXPECT_EQ(previousGrapheme(text, 0), 0u);
}
