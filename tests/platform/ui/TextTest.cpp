/*
 * Checks how a label's string becomes coloured spans and when its revision number moves. Markup is
 * read only by the rich text parser; a label left at its defaults keeps it as literal text.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace purrnal;

TEST(Text, PlainByDefaultEvenWithMarkup) {
    Text label("<color=#FF0000>红</color>");
    EXPECT_EQ(label.spans(), (std::vector<TextSpan>{{"<color=#FF0000>红</color>", std::nullopt}}));
}

TEST(Text, RichTextParsesColourRunsAndKeepsBrokenMarkupLiteral) {
    struct Case {
        const char* input;
        std::vector<TextSpan> spans;
    };
    const Color red = Color::rgb8(255, 0, 0);
    // An empty input still gives one span, and neighbouring runs of the same colour stay separate.
    // A bad colour or a missing end tag leaves the whole input as one uncoloured span.
    const Case cases[] = {
        {"", {{"", std::nullopt}}},
        {"今天<color=#FF0000>开心</color>喵", {{"今天", std::nullopt}, {"开心", red}, {"喵", std::nullopt}}},
        {"<color=#FF0000>a</color><color=#FF0000>b</color>", {{"a", red}, {"b", red}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", std::nullopt}}},
        {"<color=#FF0000>unclosed", {{"<color=#FF0000>unclosed", std::nullopt}}},
        {"a < b", {{"a < b", std::nullopt}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseRichText(c.input), c.spans) << c.input;
}

TEST(Text, RevisionGrowsOnlyOnRealChanges) {
    Text label("喵");
    unsigned before = label.revision();
    label.setText("喵");
    EXPECT_EQ(label.revision(), before);
    label.setText("喵喵");
    EXPECT_GT(label.revision(), before);
}
