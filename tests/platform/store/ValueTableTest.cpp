/*
 * Checks that a string key keeps its entry number however many keys are added later, and that text
 * read earlier stays readable through its view. findOrAdd gives the number that set and value then
 * work on, and release hands a replaced text's storage back for later texts. The second test sees
 * that reuse by comparing data addresses.
 */
#include "platform/store/ValueTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace purrnal;

TEST(ValueTable, FindsEveryKeyAfterGrowingAndKeepsViewsValid) {
    ValueTable table;
    const size_t empty = table.findOrAdd("");
    table.set(empty, {ValueTable::Kind::Text, 0, "the empty key"});
    // Taken before 20000 more keys go in and compared at the end: growth that moved stored text
    // would leave this view dangling.
    const std::string_view first = table.value(empty).text;
    std::vector<size_t> entries;
    for (int i = 0; i < 20000; ++i) {
        entries.push_back(table.findOrAdd("AllCatSprite" + std::to_string(i)));
        // Dies with each pass, so the comparison further down needs the table to hold its own
        // copy. Odd i give lengths from 1 to 299.
        const std::string text(i % 300, 'x');
        table.set(entries.back(), i % 2 == 0 ? ValueTable::Value{ValueTable::Kind::Int, i, {}}
                                             : ValueTable::Value{ValueTable::Kind::Text, 0, text});
    }
    for (int i = 0; i < 20000; ++i) {
        const std::string key = "AllCatSprite" + std::to_string(i);
        ASSERT_EQ(table.find(key), entries[i]) << key;
        ASSERT_EQ(table.findOrAdd(key), entries[i]) << key;
        const ValueTable::Value& value = table.value(entries[i]);
        if (i % 2 == 0)
            ASSERT_EQ(value.number, i) << key;
        else
            ASSERT_EQ(value.text, std::string(i % 300, 'x')) << key;
    }
    EXPECT_EQ(table.find("AllCatSprite20000"), ValueTable::npos);
    EXPECT_EQ(table.find("AllCatSprite"), ValueTable::npos);
    EXPECT_EQ(table.find(""), empty);
    EXPECT_EQ(first, "the empty key");
    EXPECT_EQ(table.value(table.findOrAdd("new key")).kind, ValueTable::Kind::Missing);
}

TEST(ValueTable, ReleasedTextsServeTheNextTextsOfTheirSize) {
    ValueTable table;
    auto rewrite = [&](size_t entry, const std::string& text) {
        // The old view is read before set and released after it, so the new text cannot take the
        // chunk being replaced: one write lands in A, the next in B and frees A, the third in A
        // again.
        const std::string_view old = table.value(entry).text;
        table.set(entry, {ValueTable::Kind::Text, 0, text});
        table.release(old);
        return table.value(entry).text.data();
    };
    // A value written again and again alternates between two chunks instead of taking new ones.
    const size_t counter = table.findOrAdd("SaveTime");
    std::set<const char*> chunks;
    for (int i = 0; i < 100; ++i)
        chunks.insert(rewrite(counter, "2024-03-05 10:00:0" + std::to_string(i % 10)));
    EXPECT_EQ(chunks.size(), 2u);
    // The day's log grows by a line per cat and is written whole each time, past the largest chunk.
    const size_t day = table.findOrAdd("2024-3-5namess");
    std::string log;
    for (int i = 0; i < 2000; ++i) {
        log += "10:00:00 获得 开心喵" + std::to_string(i) + "\n";
        rewrite(day, log);
    }
    EXPECT_EQ(table.value(day).text, log);
    EXPECT_EQ(table.value(counter).text, "2024-03-05 10:00:09");
}
