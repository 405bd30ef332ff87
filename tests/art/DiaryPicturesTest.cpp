/*
 * Checks the diary's picture catalogue: its names, pixel and world sizes, lazy drawing,
 * placeholder and art sheets. Each test fills a new PictureCatalogue through addDiaryPictures, so
 * draw counts start at zero and no test leans on another. Questions about names and sizes go
 * through names, contains and info, which must leave the draw count alone. Questions about pixels
 * go through get, which draws once and keeps the picture, or through render, which draws afresh.
 */
#include "art/DiaryPictures.h"
#include "art/PictureSets.h"
#include "platform/art/PictureCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace purrnal;

namespace {

// Share of pixels that are not fully transparent.
double coverage(const Picture& picture) {
    int covered = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // The top byte of a pixel is its alpha, so even a faint edge pixel counts as covered.
        for (int x = 0; x < picture.width(); ++x)
            covered += (picture.pixel(x, y) >> 24) != 0;
    }
    // The cast comes before the division; as ints the share would come out as 0 for every picture
    // that is not completely covered. A picture without area would give NaN, which fails any
    // EXPECT_GT.
    return static_cast<double>(covered) / (picture.width() * picture.height());
}

// One row of the size table: a label for failure traces, the names in the set, and the count and
// pixel size they must have.
struct SetCase {
    const char* set;
    std::vector<std::string> names;
    size_t count;
    int width;
    int height;
};

// The pixel sizes stand for world sizes at 100 pixels a unit: 448 wide is the 4.48, 510 high the
// 5.1 and 440 high the 4.4 that the world size test looks for. Changing one here means changing
// the rule that compares it.
std::vector<SetCase> setCases() {
    return {
        {"PoEmotionCats", pictures::poEmotionCats(), 29, 448, 420},
        {"NeEmotionCats", pictures::neEmotionCats(), 36, 448, 420},
        {"NeGoodEmotionCats", pictures::neGoodEmotionCats(), 36, 448, 420},
        {"festivalCats", pictures::festivalCats(), 348, 440, 510},
        {"catsIcon", pictures::activityCats(), 50, 460, 440},
    };
}

} // namespace

TEST(DiaryPictures, CatSetsHaveTheirCountsAndSizes) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    for (const SetCase& c : setCases()) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(c.names.size(), c.count);
        for (const std::string& name : c.names) {
            // The optional is tested before it is read, and the ASSERT ends the whole test at the
            // first name the catalogue does not know.
            std::optional<PictureInfo> info = catalogue.info(name);
            ASSERT_TRUE(info) << name;
            EXPECT_EQ(info->width, c.width) << name;
            EXPECT_EQ(info->height, c.height) << name;
        }
    }
    EXPECT_EQ(pictures::modePictures().size(), 8u);
    EXPECT_EQ(pictures::starSprites().size(), 2u);
    EXPECT_EQ(pictures::switchSprites().size(), 2u);
    EXPECT_EQ(pictures::albumToggleSprites().size(), 4u);
    // The frame sets have only a lower bound, so frames can be added without touching this test.
    EXPECT_GE(pictures::heartFrames().size(), 6u);
    EXPECT_GE(pictures::festivalFrames().size(), 6u);
    EXPECT_EQ(catalogue.drawCount(), 0u) << "knowing sizes must not draw";
    catalogue.warmUpText();
    EXPECT_EQ(catalogue.drawCount(), 0u) << "loading the font draws no picture";
}

// The body template is chosen by width == 4.48f, else height == 5.1f, and the album scale by width == 4.48f,
// else height == 4.4f: each kind of cat must hit exactly its own rule.
TEST(DiaryPictures, WorldSizesPickEachCatKindsBodyAndAlbumScale) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    PictureInfo emotion = *catalogue.info("ne-3");
    PictureInfo festival = *catalogue.info("festival-335");
    PictureInfo activity = *catalogue.info("activity-22");
    // Exact float comparison is intended: the rules compare with == too, so a size off by one
    // rounding step would miss its rule, and a tolerant check would not notice.
    EXPECT_TRUE(emotion.worldSize.x == 4.48f);
    EXPECT_TRUE(festival.worldSize.x != 4.48f && festival.worldSize.y == 5.1f);
    // At 460 by 440 pixels an activity cat is 4.6 by 4.4 units: it misses both body rules and the
    // album's width rule, and hits the album's height rule.
    EXPECT_TRUE(activity.worldSize.x != 4.48f && activity.worldSize.y != 5.1f &&
                activity.worldSize.y == 4.4f);
    // 4.4 does occur in a festival cat, but as its width (440 pixels); the album rule reads the
    // height.
    EXPECT_TRUE(festival.worldSize.y != 4.4f);
    for (const std::string& name : catalogue.names()) {
        // The dash belongs to each prefix, so "ne-" does not match "negood-18" and that set needs
        // a test of its own.
        if (name.starts_with("po-") || name.starts_with("ne-") || name.starts_with("negood-") ||
            name.starts_with("festival-") || name.starts_with("activity-"))
            continue;
        PictureInfo info = *catalogue.info(name);
        // One shared number is enough to fail, because each rule looks at one side only: a button
        // 448 pixels wide would pass for an emotion cat whatever its height.
        EXPECT_FALSE(info.worldSize.x == 4.48f || info.worldSize.y == 5.1f || info.worldSize.y == 4.4f)
            << name << " would be taken for a cat body";
    }
    // The drawn picture must carry the same world size that info gave without drawing. Comparing
    // "po-0" with "ne-3" also shows that the two sets share it.
    const Picture& drawn = catalogue.get("po-0");
    EXPECT_TRUE(drawn.worldSize() == emotion.worldSize);
}

namespace {

// The empty text is refused explicitly, since all_of is true for it; otherwise a bare prefix such
// as "CatAnwei" would pass as a key with an index.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes digits off the front of `s`; false when there are none.
bool eatDigits(std::string_view& s) {
    // Stops at the first character that is no digit and leaves it in place: "2024-3-5number"
    // becomes "-3-5number".
    size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9')
        ++n;
    s.remove_prefix(n);
    return n > 0;
}

// Every key shape the diary writes to the store: fixed keys, a prefix with a record index, the activity
// keys and the day keys ("2024-3-5number").
bool isStoreKey(std::string_view key) {
    // Compared letter by letter, so the spellings must stay exactly as the store has them,
    // "DlelteCatNumber" included.
    static constexpr std::string_view Fixed[] = {"NowCatNumber",
                                                 "AllCatNumber",
                                                 "SaveDays",
                                                 "SaveTime",
                                                 "SaveHappyCat",
                                                 "DlelteCatNumber",
                                                 "DlelteHappyCatNumber",
                                                 "Festival",
                                                 "SaveDate",
                                                 "Teach",
                                                 "CatTanTan",
                                                 "PlayerName",
                                                 "BackgroundChange",
                                                 "Background",
                                                 "volume",
                                                 "HappyCatNumber",
                                                 "HappyPrepareCatNumber",
                                                 "HappyUsedWord",
                                                 "SadUsedWord"};
    // Some prefixes begin with others, yet their order does not matter. "HappyCatStarTime3" fails
    // at "HappyCatStar", because "Time3" is not all digits, and the loop goes on to
    // "HappyCatStarTime".
    static constexpr std::string_view Indexed[] = {
        "AllCatName",       "AllCatNickName", "AllCatNickLevel", "AllCatType",       "AllCatSprite",
        "AllCatThink",      "AllCatTime",     "AllCatAnwei",     "CatAnwei",         "AllCatChangeLevel",
        "AllCatChangeTime", "AllCatDelete",   "CatName",         "CatNickName",      "CatLevel",
        "CatType",          "CatSprite",      "CatThink",        "CatTime",          "CatIndex",
        "HappyCatSprite",   "HappyCatisNew",  "HappyCatStar",    "HappyCatStarTime", "HappyCatIsCustom"};
    for (std::string_view fixed : Fixed) {
        if (key == fixed)
            return true;
    }
    for (std::string_view prefix : Indexed) {
        if (key.starts_with(prefix) && allDigits(key.substr(prefix.size())))
            return true;
    }
    // Here the index may stand in the middle. From "HappyCat12Introduce" the 8 letters of the
    // prefix go first, then "12", and "Introduce" is left to match; "HappyCat" alone has no digits
    // and is refused.
    if (key.starts_with("HappyCat")) {
        std::string_view rest = key.substr(8);
        if (eatDigits(rest) && (rest.empty() || rest == "Introduce" || rest == "Time"))
            return true;
    }
    std::string_view day = key;
    // Each remove_prefix(1) runs only after starts_with has found a dash, because && goes left to
    // right; on an empty view it would be undefined. "2024-12-31namess" shrinks to "-12-31namess",
    // "-31namess" and "namess".
    if (eatDigits(day) && day.starts_with('-') && (day.remove_prefix(1), eatDigits(day)) &&
        day.starts_with('-') && (day.remove_prefix(1), eatDigits(day)) &&
        (day == "number" || day == "namess"))
        return true;
    return false;
}

// Lower-case words and numbers joined by single dashes: "po-13", "ui-star-full".
bool isReadable(std::string_view name) {
    // The empty test must come first, since front and back need a character. Requiring a dash
    // keeps out single words such as "volume".
    if (name.empty() || name.front() < 'a' || name.front() > 'z' || name.back() == '-' ||
        name.find("--") != std::string_view::npos || name.find('-') == std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

} // namespace

// Picture names are also the keys of the "new" badge memory in the store, so none may equal a key that
// the diary keeps there.
TEST(DiaryPictures, NamesAreUniqueReadableAndNeverStoreKeys) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    std::vector<std::string> names = catalogue.names();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const std::string& name : names) {
        EXPECT_FALSE(isStoreKey(name)) << name;
        EXPECT_TRUE(isReadable(name)) << name;
        EXPECT_TRUE(catalogue.contains(name)) << name;
    }
    // The key shapes themselves must bite.
    for (const char* key : {"2024-3-5number", "2024-12-31namess", "HappyCat12Introduce", "HappyCat3",
                            "CatAnwei7", "AllCatSprite0", "volume", "Festival"})
        EXPECT_TRUE(isStoreKey(key)) << key;
    // Near misses: picture names, a day without its suffix, and prefixes without an index.
    for (const char* key : {"po-13", "2024-3-5", "HappyCat", "CatAnwei", "festival-3"})
        EXPECT_FALSE(isStoreKey(key)) << key;
}

TEST(DiaryPictures, APictureIsDrawnOnFirstUseAndNeverAgain) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    EXPECT_EQ(catalogue.drawCount(), 0u);
    const Picture& first = catalogue.get("festival-335");
    EXPECT_EQ(catalogue.drawCount(), 1u);
    const Picture& again = catalogue.get("festival-335");
    // Compares addresses, so a second drawing with equal pixels would fail as well.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(catalogue.drawCount(), 1u);
    // A second name must raise the count, which shows that the counter is not merely stuck at 1.
    catalogue.get("po-13");
    EXPECT_EQ(catalogue.drawCount(), 2u);
    EXPECT_EQ(first.name(), "festival-335");
    EXPECT_EQ(first.width(), 440);
    EXPECT_EQ(first.height(), 510);
    // Four bytes a pixel, with no padding at the end of a row.
    EXPECT_EQ(first.stride(), first.width() * 4);
}

TEST(DiaryPictures, AnUnknownNameGivesTheVisiblePlaceholder) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    // The set has 29 pictures counted from 0, so 29 is the first number past its end.
    EXPECT_FALSE(catalogue.contains("po-29"));
    EXPECT_FALSE(catalogue.info("po-29"));
    EXPECT_FALSE(catalogue.contains(""));
    const Picture& missing = catalogue.get("po-29");
    EXPECT_EQ(missing.name(), pictures::Placeholder);
    EXPECT_GT(coverage(missing), 0.1);
    EXPECT_EQ(&catalogue.get("no such picture"), &missing) << "one placeholder serves every unknown name";
    EXPECT_EQ(catalogue.drawCount(), 1u);
}

// Drawn small to stay fast; every painter runs, and a picture that comes out empty is caught.
TEST(DiaryPictures, EveryPictureDrawsSomething) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    for (const std::string& name : catalogue.names()) {
        CairoSurfacePtr drawing = catalogue.render(name, 0.25);
        PictureInfo info = *catalogue.info(name);
        int width = cairo_image_surface_get_width(drawing.get());
        // The scaled width is rounded and kept at 1 or more: 448 gives 112, while a width of 1
        // would round to 0.
        EXPECT_EQ(width, std::max(1, static_cast<int>(std::lround(info.width * 0.25)))) << name;
        auto picture = Picture::fromDrawing(
            PictureInfo::make(name, width, cairo_image_surface_get_height(drawing.get())), drawing.get());
        EXPECT_GT(coverage(*picture), 0.04) << name << " is (nearly) blank";
    }
    EXPECT_EQ(catalogue.drawCount(), catalogue.names().size()) << "renders are drawn afresh";
}

TEST(DiaryPictures, CatsFillTheirMiddleAndLeaveCornersClear) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    for (const char* name : {"po-13", "ne-18", "negood-18", "festival-334", "festival-335", "activity-0"}) {
        const Picture& cat = catalogue.get(name);
        // Looks three fifths down the middle column, for example at (224, 252) in a picture of 448
        // by 420. Multiplying before dividing keeps the whole numbers exact.
        EXPECT_EQ(cat.pixel(cat.width() / 2, cat.height() * 3 / 5) >> 24, 0xffu)
            << name << ": the body is opaque";
        EXPECT_EQ(cat.pixel(1, cat.height() - 2) >> 24, 0u) << name << ": the picture is a cut-out";
    }
}

TEST(DiaryPictures, TheArtSheetsShowEveryPictureOnce) {
    PictureCatalogue catalogue;
    addDiaryPictures(catalogue);
    // A multiset keeps repeats, so a picture shown twice fails the comparison just as one left out
    // does.
    std::multiset<std::string> shown;
    for (const ArtSheetPage& page : diaryArtSheets())
        shown.insert(page.names.begin(), page.names.end());
    std::vector<std::string> names = catalogue.names();
    EXPECT_EQ(shown, std::multiset<std::string>(names.begin(), names.end()));
}
