/*
 * Draws months on a bare grid of 42 cells backed by a store in memory, with no page around it.
 * MonthGrid::draw() takes the cells, the month, the day counts in the store and today's date, and
 * sets the labels, tints, today's mark and which cells show; mark() then works on the labels the
 * last draw left. Columns run from Monday to Sunday, so day d sits in the cell of the month's
 * first weekday plus d − 1.
 */
#include "calendar/MonthGrid.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

// A bare grid of 42 cells, each with its tint, "Text", "Image" and "Today".
struct Grid {
    // The scene is a member and is built before this body runs; the cells are references to nodes
    // it owns.
    Grid() {
        std::string error;
        store = KeyValueStore::open(":memory:", error);
        Node& root = scene.createRoot("Grid");
        for (int i = 0; i < 42; ++i) {
            Node& cell = root.addChild("dateItem" + std::to_string(i));
            cell.add<Image>();
            cell.addChild("Text").add<Text>();
            cell.addChild("Image").setActive(false);
            cell.addChild("Today").setActive(false);
            cells.push_back(&cell);
        }
    }
    void draw(int year, int month, DateTime today = {2024, 9, 17}) {
        MonthGrid::draw(cells, {year, month}, *store, MonthGrid::defaultTints(), today);
    }
    Node& cell(int i) { return *cells[static_cast<size_t>(i)].get(); }
    std::string label(int i) { return cell(i).child("Text")->get<Text>()->text(); }
    float tint(int i) { return cell(i).get<Image>()->color.a; }
    std::vector<int> shown() {
        std::vector<int> out;
        for (int i = 0; i < 42; ++i)
            if (cell(i).activeSelf())
                out.push_back(i);
        return out;
    }

    Scene scene{"grid"};
    std::unique_ptr<KeyValueStore> store;
    std::vector<NodeRef> cells;
};

} // namespace

TEST(MonthGrid, DaysStartOnTheirWeekdayMondayFirstAndOnlyTheMonthsCellsShow) {
    struct Case {
        int year, month, firstCell, lastCell;
    };
    const Case cases[] = {
        {2024, 9, 6, 35},  // starts on a Sunday, 30 days
        {2023, 10, 6, 36}, // starts on a Sunday, 31 days: the last of the 37 cells
        {2024, 2, 3, 31},  // leap February, Thursday
        {2023, 2, 2, 29},  // common February, Wednesday
        {2024, 1, 0, 30},  // starts on a Monday
    };
    // One grid serves all the cases, so cells left over from a longer month have to be hidden by
    // the next draw.
    Grid g;
    for (const Case& c : cases) {
        g.draw(c.year, c.month);
        std::vector<int> shown = g.shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.firstCell) << c.year << "-" << c.month;
        EXPECT_EQ(shown.back(), c.lastCell) << c.year << "-" << c.month;
        // With the first and last cell known, the right number of cells means there is no gap
        // between them.
        EXPECT_EQ(int(shown.size()), c.lastCell - c.firstCell + 1);
        EXPECT_EQ(g.label(c.firstCell), "1");
        EXPECT_EQ(g.label(c.lastCell), std::to_string(c.lastCell - c.firstCell + 1));
    }
    EXPECT_EQ(MonthGrid::title(2024, 3), "2024年3月");
}

TEST(MonthGrid, EachDayIsTintedByItsCountAndBadCountsTintNothing) {
    Grid g; // March 2024 starts on a Friday: day d is cell d + 3
    // Several counts share a tint: 4 and 5 cats both give 0.42, and from 16 on the tint stays
    // full. A negative count gives none.
    const std::pair<int, float> counts[] = {{1, 0.14f}, {2, 0.28f},  {4, 0.42f}, {5, 0.42f}, {7, 0.56f},
                                            {10, 0.7f}, {15, 0.84f}, {16, 1},    {400, 1},   {-3, 0}};
    // Entry d goes to day d + 1, which is cell d + 4 when read back below.
    for (size_t d = 0; d < std::size(counts); ++d)
        g.store->setInt(MonthGrid::dayKey(2024, 3, int(d) + 1) + "number", counts[d].first);
    g.store->setString("2024-3-20number", "lots");
    g.draw(2024, 3);
    for (size_t d = 0; d < std::size(counts); ++d)
        EXPECT_FLOAT_EQ(g.tint(int(d) + 4), counts[d].second) << counts[d].first << " cats";
    // Day 20, whose count is a word, is in cell 23; day 26, with no count at all, is in cell 29.
    EXPECT_FLOAT_EQ(g.tint(19 + 4), 0);
    EXPECT_FLOAT_EQ(g.tint(25 + 4), 0);
}

TEST(MonthGrid, TodayIsMarkedOnlyInItsOwnMonthAndMarkingFollowsTheLabel) {
    Grid g;
    g.draw(2024, 9, {2024, 9, 17});
    EXPECT_TRUE(g.cell(6 + 16).child("Today")->activeSelf());
    EXPECT_FALSE(g.cell(6 + 15).child("Today")->activeSelf());
    // The same today with October shown: the mark drawn for September has to be taken off again.
    g.draw(2024, 10, {2024, 9, 17});
    for (int i = 0; i < 42; ++i)
        EXPECT_FALSE(g.cell(i).child("Today")->activeSelf()) << i;

    MonthGrid::mark(g.cells, "5");
    // October 2024 starts on a Tuesday, cell 1, so the 5th is cell 5 and the 12th cell 12. Marking
    // the second clears the first.
    MonthGrid::mark(g.cells, "12");
    EXPECT_FALSE(g.cell(1 + 4).child("Image")->activeSelf());
    EXPECT_TRUE(g.cell(1 + 11).child("Image")->activeSelf());
}

TEST(MonthGrid, StepsCrossYearsAndStopAtTheSupportedRange) {
    using M = MonthGrid::Month;
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((M{2024, 1}.plusMonths(-1)), (M{2023, 12}));
    EXPECT_EQ((M{2023, 12}.plusMonths(1)), (M{2024, 1}));
    EXPECT_EQ((M{2024, 3}.plusYears(1)), (M{2025, 3}));
    EXPECT_EQ((M{1, 1}.plusMonths(-1)), (M{1, 1}));
    EXPECT_EQ((M{9999, 12}.plusMonths(1)), (M{9999, 12}));
    // A step out of the range is dropped whole: May stays May and does not move on to December
    // 9999.
    EXPECT_EQ((M{9999, 5}.plusYears(1)), (M{9999, 5}));
    EXPECT_EQ((M{1, 5}.plusYears(-1)), (M{1, 5}));
}
