/*
 * Checks the text forms of a moment: the stored form, which is written and read back, and the
 * looser form taken on the command line. Stored text has a fixed width, so the tests try both
 * wrong shapes and well-shaped texts with impossible fields. Each reader answers with an empty
 * result instead of a guess when the text does not fit, and the hour reader is held to the same
 * strictness.
 */
#include "platform/dates/DateTimeText.h"
#include "platform/dates/DatesPrinting.h"

#include <gtest/gtest.h>

#include <string>

using namespace purrnal;

TEST(DateTimeText, StoredTextIsFixedWidthAndReadsBack) {
    // Year 999 and the single-digit fields need leading zeros to keep the width.
    const DateTime moments[] = {
        DateTime(2024, 9, 17, 10, 5, 0), DateTime(2024, 2, 29, 23, 59, 59), DateTime(1900, 1, 1),
        DateTime(2200, 12, 31, 0, 0, 1), DateTime(999, 3, 4, 5, 6, 7),
    };
    for (const DateTime& moment : moments) {
        const std::string text = toStoredText(moment);
        // Ten characters of date, one space and eight of time make 19.
        EXPECT_EQ(text.size(), 19u) << text;
        EXPECT_EQ(parseStoredText(text), moment) << text;
    }
    EXPECT_EQ(toStoredText(DateTime(2024, 9, 17, 10, 5, 0)), "2024-09-17 10:05:00");
    EXPECT_EQ(toStoredText(DateTime(999, 3, 4, 5, 6, 7)), "0999-03-04 05:06:07");
}

TEST(DateTimeText, TheDatePartAloneReadsAsMidnight) {
    EXPECT_EQ(parseStoredText("2024-09-17"), DateTime(2024, 9, 17));
    // The time part is dropped, so a full moment and a bare date give the same midnight.
    EXPECT_EQ(parseStoredDate("2024-09-17 10:05:00"), DateTime(2024, 9, 17));
    EXPECT_EQ(parseStoredDate("2024-09-17"), DateTime(2024, 9, 17));
    EXPECT_EQ(storedHour("2024-09-17 10:05:00"), 10);
    EXPECT_EQ(storedHour("2024-09-17 00:00:00"), 0);
    EXPECT_EQ(storedHour("2024-09-17 23:59:59"), 23);
}

TEST(DateTimeText, RejectsAnythingButTheStoredForm) {
    // Signs are refused even where the width is right: "+024" and "-1" fill their columns, and a
    // general number reader would accept them.
    const char* rejected[] = {
        "",
        "garbage",
        "2024-09-17 10:05",     // the command line's short form is not stored text
        "2024-09-17 10:05:00 ", // trailing junk
        "2024-09-17 10:05:00x",
        " 2024-09-17 10:05:00",
        "2024-09-17T10:05:00",
        "2024/09/17 10:05:00",
        "2024-9-17 10:05:00", // the per-day key form, not a stored moment
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2023-02-29 00:00:00",
        "2024-02-30",
        "2024-01-32",
        "2024-09-17 24:00:00",
        "2024-09-17 10:60:00",
        "2024-09-17 10:05:60",
        "+024-09-17 10:05:00",
        "2024-09-17 -1:05:00",
        "0000-01-01 00:00:00",
    };
    for (const char* text : rejected)
        EXPECT_FALSE(parseStoredText(text)) << '"' << text << '"';
    EXPECT_FALSE(parseStoredDate(""));
    // The time is fine here, but a day that does not exist must still be refused.
    EXPECT_FALSE(parseStoredDate("2024-02-30 10:05:00"));
    EXPECT_FALSE(parseStoredDate("17.09.2024 10:05:00"));
    EXPECT_FALSE(storedHour("2024-09-17"));
    EXPECT_FALSE(storedHour("2024-09-17 "));
    // Two good digits are not enough for an hour; the text must go on after them as stored text
    // does. In "100:00:00" the third digit stands where the colon belongs, so it must not be read
    // as 10.
    EXPECT_FALSE(storedHour("2024-09-17 10"));
    EXPECT_FALSE(storedHour("2024-09-17 :05:00"));
    EXPECT_FALSE(storedHour("2024-09-17 24:00:00"));
    EXPECT_FALSE(storedHour("2024-09-17 1a:00:00"));
    EXPECT_FALSE(storedHour("2024-09-17 100:00:00"));
}

TEST(DateTimeText, CommandLineAcceptsSecondsMinutesOrTheDateAlone) {
    EXPECT_EQ(parseCommandLineDateTime("2024-09-17 10:00:00"), DateTime(2024, 9, 17, 10, 0, 0));
    EXPECT_EQ(parseCommandLineDateTime("2024-09-17 10:30"), DateTime(2024, 9, 17, 10, 30, 0));
    EXPECT_EQ(parseCommandLineDateTime("2024-09-17"), DateTime(2024, 9, 17));
    // Minutes may not be left out once an hour is given, and they need both digits.
    EXPECT_FALSE(parseCommandLineDateTime("2024-09-17 10"));
    EXPECT_FALSE(parseCommandLineDateTime("2024-09-17 10:3"));
    EXPECT_FALSE(parseCommandLineDateTime("2024-02-30 10:00"));
    EXPECT_FALSE(parseCommandLineDateTime("tomorrow"));
}
