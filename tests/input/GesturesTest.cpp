/*
 * Plays touch scripts on the Gestures scene and reads the recognised gestures back from its
 * on-screen event log. Each test builds its own harness, runs presses, moves and waits, and
 * compares the log lines that events returns, whole or counted with countOf. Timing is given in
 * frames or seconds and distance in pixels, which the screen density turns into millimetres.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace purrnal;

namespace {

// The Gestures scene at 420 dots per inch (16.5 pixels a millimetre) unless a test asks for another.
std::unique_ptr<Harness> gestures(float dpi = 420) {
    HarnessOptions options;
    options.scene = "Gestures";
    options.dpi = dpi;
    return std::make_unique<Harness>(options);
}

// The event log as a script reads it, with the repeat counts ("Touch 0 ×12") left out.
std::vector<std::string> events(Harness& h) {
    std::vector<std::string> lines;
    std::istringstream log(h.text("eventLog"));
    // A line without a repeat count is kept whole, because find then gives npos. A run of repeats
    // stays one line, so countOf counts runs and not single events.
    for (std::string line; std::getline(log, line);)
        lines.push_back(line.substr(0, line.find(" ×")));
    return lines;
}

long countOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

using Lines = std::vector<std::string>;

} // namespace

TEST(Gestures, AClickNeedsTheLiftWithinThreeMillimetres) {
    struct Case {
        float millimetres;
        Lines expected;
    };
    const Case cases[] = {
        {2, {"TouchBegin 0", "Touch 0", "TouchEnd 0", "Click 0"}},
        {4, {"TouchBegin 0", "Touch 0", "TouchEnd 0"}},
    };
    for (const Case& c : cases) {
        auto h = gestures();
        // An inch is 25.4 mm, so 2 mm are about 33 pixels and 4 mm about 66, on either side of the
        // 3 mm limit at about 50.
        float pixels = c.millimetres / 25.4f * 420;
        h->runScript("press 500 1000\nmove 500 " + std::to_string(1000 + pixels) + "\nrelease\n");
        EXPECT_EQ(events(*h), c.expected) << c.millimetres << " mm";
    }
}

TEST(Gestures, ADoubleClickTakesTwoQuickLiftsAndAQuickThirdGivesNoSecond) {
    auto h = gestures();
    // A tap lifts two frames after it begins: "frames 13" puts the next lift 15 frames (0.25 s) later.
    const char* tap = "press 500 1000\nrelease\n";
    h->runScript(tap);
    h->runScript(std::string("frames 13\n") + tap);
    EXPECT_EQ(countOf(events(*h), "DoubleClick 0"), 1) << "second lift 0.25 s after the first";
    // Ten frames and the two of the tap make 12 (0.2 s), quick enough for a pair, yet the second
    // lift is already used up by the double click. The 28 frames further down make 30 (0.5 s), too
    // slow for one. The counts are running totals, as the log is not cleared.
    h->runScript(std::string("frames 10\n") + tap);
    EXPECT_EQ(countOf(events(*h), "DoubleClick 0"), 1) << "a third lift 0.2 s later";
    h->runScript(std::string("frames 28\n") + tap);
    EXPECT_EQ(countOf(events(*h), "DoubleClick 0"), 1) << "a slow fourth lift starts over";
    h->runScript(std::string("frames 10\n") + tap);
    EXPECT_EQ(countOf(events(*h), "DoubleClick 0"), 2) << "and a quick fifth is a double click again";
}

TEST(Gestures, HoldingStillIsALongPressThatEndsWithTheLift) {
    auto h = gestures();
    h->runScript("press 500 1000\nwait 1.5\nrelease\n");
    Lines expected = {"TouchBegin 0", "Touch 0",    "LongPressBegin 0", "Touch 0",
                      "LongPress 0",  "TouchEnd 0", "Click 0",          "LongPressEnd 0"};
    EXPECT_EQ(events(*h), expected);

    auto drifting = gestures();
    // 83 pixels at 16.5 a millimetre are about 5 mm. The finger stays down as long as before, so
    // the drift alone costs it both the long press and the click.
    drifting->runScript("press 500 1000\nmove 500 1083 0 1.5\nrelease\n");
    EXPECT_EQ(events(*drifting), (Lines{"TouchBegin 0", "Touch 0", "TouchEnd 0"})) << "5 mm of drift";
}

TEST(Gestures, TwoFingersBeginOnceAndFollowTheirDistance) {
    auto h = gestures();
    h->runScript("press 400 1000 0\npress 700 1000 1\nmove 800 1000 1 0.5\n");
    Lines seen = events(*h);
    EXPECT_EQ(countOf(seen, "TwoFingerBegin 0 distance 300.0 change +0.0"), 1);
    // Finger 1 goes from x 700 to 800 while finger 0 stays at 400, so the distance grows from 300
    // to 400. The steps in between share one line, which adds up their changes.
    EXPECT_EQ(countOf(seen, "TwoFinger 0 distance 400.0 change +100.0"), 1) << "the run's whole change";
    h->runScript("release 1\nrelease 0\n");
    seen = events(*h);
    EXPECT_EQ(countOf(seen, "TwoFingerEnd 0 distance 400.0 change +0.0"), 1) << h->text("eventLog");
    EXPECT_EQ(seen.back(), "Click 0");
}

TEST(Gestures, AScreenWithoutADensityFailsEveryDistanceTest) {
    auto h = gestures(0);
    // A tap and a long hold, neither of which moves. The two TouchEnd lines below show that the
    // touches did arrive and only the gestures are missing.
    h->runScript("press 500 1000\nrelease\npress 500 1000\nwait 1.5\nrelease\n");
    Lines seen = events(*h);
    EXPECT_EQ(countOf(seen, "Click 0"), 0);
    EXPECT_EQ(countOf(seen, "LongPressBegin 0"), 0);
    EXPECT_EQ(countOf(seen, "TouchEnd 0"), 2);
}

TEST(Gestures, TheLogKeepsTheLastTwentyEventsNewestLast) {
    auto h = gestures();
    // The 30 frames keep the lifts too far apart for a double click, which would add lines. Eight
    // taps give 24 lines, so the first tap and the second's TouchBegin drop out and its TouchEnd
    // leads.
    for (int i = 0; i < 8; ++i)
        h->runScript("press 500 1000\nrelease\nframes 30\n");
    Lines seen = events(*h);
    ASSERT_EQ(seen.size(), 20u);
    EXPECT_EQ(seen.back(), "Click 0");
    EXPECT_EQ(seen.front(), "TouchEnd 0") << "eight taps of three lines, the first four lines gone";
}
