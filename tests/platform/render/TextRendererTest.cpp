/*
 * Renders texts through a TextRenderer and checks the rasters, caret positions and layout counts
 * that come back. Most checks call the renderer directly with a TextRequest and read the result's
 * box, offset or cairo surface. The cache tests go one level up: a RenderRig draws a scene with
 * labels, and its counts of layouts, cached texts and textures tell whether a text was laid out
 * again or freed. Layout counts add up from draw to draw, so later ones are compared with the
 * first.
 */
#include "RenderFixture.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <cairo.h>

#include <cstring>

namespace purrnal::test {
namespace {

// A box of {0, 0} means no box: the raster then reports the size the text itself needs, which is
// how the tests measure widths and heights. With a real box it reports that box.
TextRequest plain(std::string text, float pixels = 32, Vec2 box = {600, 200}) {
    TextRequest r;
    r.spans = {{std::move(text), std::nullopt}};
    r.fontPixels = pixels;
    r.box = box;
    return r;
}

TEST(TextRenderer, EveryTextTheDiaryShowsHasItsGlyphs) {
    TextRenderer text;
    const char* lines[] = {
        "来看我吗",
        "今天怎样",
        "我是好喵",
        "滚来滚去",
        "还不摸我",
        "♪",
        "♩",
        "♫",
        "♬",
        "♪♩♫♬",
        "1：1",
        "2：1",
        "3：1",
        "超开心",
        "不开心",
        "消极,情绪强度3",
        "积极,情绪强度5",
        "已缓解消极喵",
        "谢谢主人的摸摸！\n可以通过滑块调整情绪强度哦！",
        "被安慰一次：\n抱抱你",
        "结束摸摸",
        "摸一摸",
        "，。！？、；：“”‘’（）《》【】…—～·",
        "开心喵",
        "晒太阳",
        "深呼吸五次",
        "春节",
        "中秋节",
        "清明",
        "冬至",
        "腊八节",
        "七夕节",
        "二〇二四年九月十七日 星期二",
        "😺🐱❤️👍🌞✨",
        "ABC abc 0123456789 +-%",
    };
    for (const char* line : lines)
        EXPECT_EQ(text.unknownGlyphs(plain(line)), 0) << line;
}

// Emoji fonts can carry digits of their own with wider advances, so 10 and the spaces must not be
// taken from one. At 36 pixels the first limit is 129.6, and the emoji with its space must add
// less than 64.8.
TEST(TextRenderer, DigitsAndSpacesBesideEmojiKeepTheTextFontsWidth) {
    TextRenderer text;
    float digits = text.render(plain("10 分钟", 36, {0, 0})).box.x;
    float withEmoji = text.render(plain("10 分钟 😺", 36, {0, 0})).box.x;
    EXPECT_LT(digits, 36 * 3.6f); // two half-width digits, a space and two characters
    EXPECT_LT(withEmoji - digits, 36 * 1.8f);
}

TEST(TextRenderer, UserTextIsNeverReadAsMarkup) {
    TextRenderer text;
    float literal = text.render(plain("<b>x</b> & <i>")).box.x;
    TextRequest unboxed = plain("<b>x</b> & <i>", 32, {0, 0});
    float width = text.render(unboxed).box.x;
    float justX = text.render(plain("x", 32, {0, 0})).box.x;
    EXPECT_EQ(literal, 600);     // a boxed request keeps its box
    // Fourteen characters are shown when the tags stay literal. Parsed away, they would leave
    // little more than x and the ampersand, far below eight widths of x.
    EXPECT_GT(width, 8 * justX); // the tags are shown as characters
    // Inside a coloured run of a rich label, markup characters stay characters too.
    TextRequest rich;
    rich.spans = {{"<span size='1'>大</span>", Color::rgb8(255, 0, 0)}};
    rich.box = {0, 0};
    EXPECT_GT(text.render(rich).box.x, 10 * justX);
}

// The colour of the most saturated pixel of a raster, as (r, g, b) un-premultiplied.
std::array<int, 3> strongestColour(const TextRaster& raster) {
    cairo_surface_t* s = raster.surface.get();
    const uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    uint32_t best = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            // Alpha picks the pixel, since the inside of a stroke is covered more fully than its
            // blended edge; a tie keeps the first one found.
            if (p >> 24 > best >> 24)
                best = p;
        }
    }
    // Cairo stores colour already multiplied by alpha, so each channel is divided back: 64 at
    // alpha 128 gives 64 * 255 / 128 = 127. A raster with nothing drawn has alpha 0 and yields
    // black instead of a division by zero.
    int a = static_cast<int>(best >> 24);
    auto un = [a](uint32_t c) { return a ? static_cast<int>(c * 255 / static_cast<uint32_t>(a)) : 0; };
    return {un(best >> 16 & 0xff), un(best >> 8 & 0xff), un(best & 0xff)};
}

TEST(TextRenderer, RichRunsTakeTheirColourAndPlainRunsTheLabelColour) {
    TextRenderer text;
    TextRequest rich;
    rich.spans = parseRichText("<color=#FF0000>红红红</color>");
    rich.color = Color::rgb8(0, 0, 255);
    rich.box = {0, 0};
    EXPECT_TRUE(near(strongestColour(text.render(rich)), {255, 0, 0}, 8));
    TextRequest blue = plain("蓝蓝蓝", 32, {0, 0});
    blue.color = Color::rgb8(0, 0, 255);
    EXPECT_TRUE(near(strongestColour(text.render(blue)), {0, 0, 255}, 8));
}

TEST(TextRenderer, LongChineseWrapsInsideTheBoxAndOverflowIsCut) {
    TextRenderer text;
    std::string line = "有我在呢，陪陪你。今天怎样？你真可爱，有你真好，我是好喵，我好圆。";
    // Without a box the line stays on one row; its width above 300 proves that the next request
    // really has to wrap.
    TextRaster one = text.render(plain(line, 32, {0, 0}));
    TextRaster wrapped = text.render(plain(line, 32, {300, 400}));
    EXPECT_GT(one.box.x, 300);
    ASSERT_TRUE(wrapped.surface);
    EXPECT_LE(wrapped.offset.x + cairo_image_surface_get_width(wrapped.surface.get()), 300);
    EXPECT_GT(cairo_image_surface_get_height(wrapped.surface.get()), 3 * 32); // several lines
    TextRaster cut = text.render(plain(line, 32, {300, 50}));
    EXPECT_LE(cut.offset.y + cairo_image_surface_get_height(cut.surface.get()), 50);
    EXPECT_GE(cut.offset.y, 0);
}

TEST(TextRenderer, ExplicitLineBreaksStartNewLines) {
    TextRenderer text;
    float oneLine = text.render(plain("谢谢", 32, {0, 0})).box.y;
    float twoLines = text.render(plain("谢谢\n谢谢", 32, {0, 0})).box.y;
    EXPECT_NEAR(twoLines, 2 * oneLine, 2);
}

TEST(TextRenderer, AFieldScrollsToItsCaretAndMarksItsSelectionAndComposition) {
    TextRenderer text;
    const std::string story = "一\n二\n三\n四\n五\n六";
    TextRequest field = plain(story, 32, {300, 120});
    field.horizontal = field.vertical = Align::Start;
    // The caret is a byte offset: six characters of three bytes and five line breaks make 23, the
    // end of the text. Six rows of 32 pixels need about 192 or more, while the box has 120, so the
    // last row shows only after scrolling.
    field.caret = story.size();
    TextRaster end = text.render(field);
    EXPECT_LE(end.caretTop.y + end.caretHeight, 120) << "the caret's line is scrolled into the box";
    EXPECT_GE(end.caretTop.y, 0);
    field.caret = 0;
    TextRaster start = text.render(field);
    EXPECT_NEAR(start.caretTop.y, 0, 8) << "at the top nothing scrolls";

    // The composition goes in underlined at caret 1, ahead of the selected bytes 1 to 3. Offsets
    // count the raw text, in which < is one byte and not the four of its escape.
    EXPECT_EQ(TextRenderer::fieldMarkup("a<b", 1, 1, 3, "拼"),
              "a<u>拼</u><span background=\"#F6C7A8\">&lt;b</span>");
    EXPECT_EQ(TextRenderer::fieldMarkup("ab", 2, 0, 0, "拼"), "ab<u>拼</u>");
}

// Members are initialised in the order they are declared, and each reference comes from a member
// above it, so the scene has to stay first.
struct LabelStage {
    Scene scene{"Labels"};
    Node& canvas = scene.createRoot("Canvas", Space::Canvas);
    Node& labelNode = canvas.addChild("Label");
    UiRect& rect = labelNode.add<UiRect>(Vec2{180, 60});
    Text& label = labelNode.add<Text>("你好");
    LabelStage() { canvas.add<CanvasScaler>().unitsHigh = 200; }
};

// A renderer whose fonts were loaded ahead on a helper draws exactly what a cold one draws, and the
// warm-up is no layout of its own.
TEST(TextRenderer, WarmedUpFontsDrawTheSameTexts) {
    TextRenderer cold, warmed;
    warmed.warmUp();
    for (bool bold : {false, true}) {
        TextRequest request = plain("每一种心情 Aa 12", 41);
        request.bold = bold;
        TextRaster a = cold.render(request), b = warmed.render(request);
        ASSERT_TRUE(a.surface && b.surface);
        int h = cairo_image_surface_get_height(a.surface.get()),
            stride = cairo_image_surface_get_stride(a.surface.get());
        // Sizes must agree before the bytes are compared, or memcmp could read past the smaller
        // raster.
        ASSERT_EQ(cairo_image_surface_get_width(a.surface.get()),
                  cairo_image_surface_get_width(b.surface.get()));
        ASSERT_EQ(h, cairo_image_surface_get_height(b.surface.get()));
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a.surface.get()),
                              cairo_image_surface_get_data(b.surface.get()), static_cast<size_t>(h * stride)),
                  0)
            << (bold ? "bold" : "regular");
    }
    EXPECT_EQ(warmed.layoutCount(), 2u);
}

TEST(TextCache, UnchangedTextIsLaidOutOnceAndAgainAfterATextOrBoxChange) {
    RenderRig rig;
    LabelStage stage;
    rig.draw(stage.scene);
    size_t first = rig.text.layoutCount();
    EXPECT_EQ(first, 1u);
    rig.draw(stage.scene);
    rig.draw(stage.scene);
    EXPECT_EQ(rig.text.layoutCount(), first);
    stage.label.setText("再见");
    rig.draw(stage.scene);
    EXPECT_EQ(rig.text.layoutCount(), first + 1);
    stage.rect.setSize({150, 60});
    rig.draw(stage.scene);
    EXPECT_EQ(rig.text.layoutCount(), first + 2);
    // Scaling changes the size in pixels at which the glyphs are drawn, so the old raster cannot
    // be reused.
    stage.labelNode.setScale(2);
    rig.draw(stage.scene);
    EXPECT_EQ(rig.text.layoutCount(), first + 3);
    stage.labelNode.setLocalPosition({10, 10, 0}); // moving needs no new layout
    rig.draw(stage.scene);
    EXPECT_EQ(rig.text.layoutCount(), first + 3);
}

TEST(TextCache, TextsOfDestroyedNodesAreFreed) {
    RenderRig rig;
    LabelStage stage;
    Node& other = stage.canvas.addChild("Other");
    other.add<UiRect>(Vec2{100, 40});
    other.add<Text>("喵");
    rig.draw(stage.scene);
    size_t textures = rig.backend->textureCount();
    EXPECT_EQ(rig.renderer->cachedTextCount(), 2u);
    stage.scene.destroy(other);
    stage.scene.flushDestroys();
    rig.draw(stage.scene);
    EXPECT_EQ(rig.renderer->cachedTextCount(), 1u);
    // The other node has no image, so its text's texture is the single one to go.
    EXPECT_EQ(rig.backend->textureCount(), textures - 1);
}

} // namespace
} // namespace purrnal::test
