/*
 * Holds the festival index table against itself and against the detectors of FestivalCalendar.
 * Labels lead to indices and indices back to labels, with one exception: "春分" and "秋分" share index
 * 3, so 174 indices stand for 175 labels. The last tests walk real days, first through one year
 * for the order of the Gregorian labels, then through thirty for the full set, so a label added to
 * one side alone fails here.
 */
#include "calendar/FestivalIndex.h"
#include "calendar/FestivalCalendar.h"
#include "platform/dates/LocaleTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace purrnal;

TEST(FestivalIndex, LabelsToIndices) {
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {
        {"母亲节", 0},      {"感恩节", 2},   {"春分", 3},     {"秋分", 3},
        {"寒露", 4},        {"白露", 26},    {"元旦", 27},    {"达尔文生日", 37},
        {"爱迪生生日", 38}, {"情人节", 39},  {"圣诞节", 156}, {"破五节", 157},
        {"春节", 158},      {"中秋节", 167}, {"腊八节", 170}, {"除夕", 173},
    };
    for (const Case& c : cases)
        EXPECT_EQ(festivalIndex(c.text), c.index) << c.text;
}

TEST(FestivalIndex, OnlyWholeLabelsMatch) {
    for (const char* text : {"", "中秋", "中秋节节", " 春节", "春节 ", "生日", "HappyCat"})
        EXPECT_EQ(festivalIndex(text), std::nullopt) << text;
}

TEST(FestivalIndex, EveryIndexHasOneLabelThatLeadsBackToIt) {
    std::set<std::string_view> seen;
    for (int index = 0; index < kFestivalIndexCount; ++index) {
        const std::string_view name = festivalName(index);
        EXPECT_FALSE(name.empty()) << index;
        EXPECT_TRUE(seen.insert(name).second) << index << " repeats " << name;
        EXPECT_EQ(festivalIndex(name), index) << name;
    }
    // Index 3 gives back only the first of its two labels; "秋分" leads to 3, but 3 does not lead to
    // "秋分".
    EXPECT_EQ(festivalName(3), "春分");
    EXPECT_EQ(festivalName(-1), "");
    EXPECT_EQ(festivalName(kFestivalIndexCount), "");
}

// The Gregorian labels take 27 to 156 in calendar order, except that 11 and 12 February swap places.
TEST(FestivalIndex, GregorianLabelsFollowTheCalendar) {
    std::vector<int> indices;
    for (DateTime day(2023, 1, 1); day.year() == 2023; day = day.addDays(1)) {
        const std::string name = FestivalCalendar::isGongliFestival(day);
        if (!name.empty())
            indices.push_back(festivalIndex(name).value_or(-1));
    }
    std::vector<int> expected;
    for (int index = 27; index <= 156; ++index)
        expected.push_back(index);
    // 11 February comes first in the walk but has index 38, and 12 February has 37, so the entries
    // at positions 10 and 11 trade places.
    std::swap(expected[37 - 27], expected[38 - 27]);
    EXPECT_EQ(indices, expected);
}

// Thirty years hold every label each table can give: together they must be exactly the labels of the
// index table, and every day's label must have an index.
TEST(FestivalIndex, TheDetectorsProduceExactlyTheIndexedLabels) {
    LocaleTexts texts;
    FestivalCalendar calendar(texts);
    std::set<std::string> produced;
    for (DateTime day(2023, 1, 1); day.year() <= 2052; day = day.addDays(1)) {
        // Starts with one empty piece: "2024-08-15" becomes three pieces, and the empty text of a
        // day outside the lunar range stays a single empty one, which names no festival.
        std::vector<std::string> pieces(1);
        for (char c : calendar.SolarToLunar(texts.longDate(day))) {
            if (c == '-')
                pieces.emplace_back();
            else
                pieces.back() += c;
        }
        // Each table is asked on its own, because festivalOf() gives only the first answer and
        // would hide a label that another table covers.
        for (const std::string& name :
             {FestivalCalendar::isNoliFestival(pieces), FestivalCalendar::isJieQi(day),
              FestivalCalendar::isfatherMother(day), FestivalCalendar::isGongliFestival(day)}) {
            if (!name.empty())
                produced.insert(name);
        }
        const std::string label = calendar.festivalOf(day);
        if (!label.empty()) {
            EXPECT_TRUE(festivalIndex(label)) << label << " on " << texts.longDate(day);
        }
    }
    // Put in by hand, since festivalName(3) returns "春分" only.
    std::set<std::string> indexed{"秋分"};
    for (int index = 0; index < kFestivalIndexCount; ++index)
        indexed.insert(std::string(festivalName(index)));
    EXPECT_EQ(indexed.size(), 175u);
    EXPECT_EQ(produced, indexed);
}

TEST(FestivalIndex, TheRibbonOfAnIndexJoinsItsLabels) {
    EXPECT_EQ(festivalRibbon(3), "春分·秋分");
    EXPECT_EQ(festivalRibbon(158), "春节");
    EXPECT_EQ(festivalRibbon(-1), "");
    EXPECT_EQ(festivalRibbon(kFestivalIndexCount), "");
}
