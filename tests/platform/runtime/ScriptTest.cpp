/*
 * Feeds one-line and multi-line scripts to the parser and checks either the text of the first step
 * or the wording of the refusal. Two helpers split the cases: one expects steps, the other expects
 * none and returns the message. Together the cases fix how typed text is kept, which numbers are
 * in range, and that a message names its line and stays short.
 */
#include "platform/runtime/Script.h"

#include <gtest/gtest.h>

using namespace purrnal;

namespace {

std::string typed(const std::string& line) {
    std::string error;
    auto steps = parseScript(line, error);
    EXPECT_TRUE(steps) << line << ": " << error;
    return steps && !steps->empty() ? steps->front().text : "<none>";
}

std::string refusal(const std::string& line) {
    std::string error;
    EXPECT_FALSE(parseScript(line, error)) << line;
    return error;
}

} // namespace

TEST(Script, TypeKeepsItsTextVerbatimAndReadsItsEscapes) {
    struct Case {
        std::string line;
        std::string text;
    };
    // Just one blank after the second word is a separator: two spaces before "two leading" leave
    // one in the text. Blanks before the command are skipped, and a tab separates as well as a
    // space.
    const Case cases[] = {
        {"type inpuEmotion 开心 ", "开心 "}, // a trailing space classifies differently
        {"type inpuEmotion  two leading", " two leading"},
        {"type inpuEmotion a\\nb\\tc", "a\nb\tc"},
        {"type inpuEmotion 开心\\s", "开心 "},
        {"type inpuEmotion C:\\\\cats", "C:\\cats"},
        {"type inpuEmotion \\\\n", "\\n"},
        {"type inpuEmotion", ""},
        {"type inpuEmotion ", ""},
        {"type inpuEmotion 开心\r", "开心"}, // a CRLF line ending is no part of the text
        {"  type\tinpuEmotion\tx  ", "x  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.line), c.text) << c.line;
    EXPECT_EQ(refusal("type inpuEmotion a\\q"),
              "line 1: a backslash starts \\n, \\t, \\s or \\\\ (write \\\\ for a backslash) "
              "(\"type inpuEmotion a\\q\")");
    // A backslash as the last character has nothing to escape and is refused like an unknown
    // escape.
    EXPECT_NE(refusal("type inpuEmotion a\\").find("a backslash starts"), std::string::npos);
}

TEST(Script, NumbersAStepCannotHonourAreRefusedNamingTheLine) {
    // Several values sit one step past a limit: 1000001 frames, 86401 seconds, 61 for a drag, -11
    // for a tilt.
    const char* lines[] = {"frames 3000000000",
                           "frames 1e30",
                           "frames 1000001",
                           "frames 2.5",
                           "frames -1",
                           "wait 1e9",
                           "wait 86401",
                           "wait -1",
                           "drag 10 10 20 20 1e30",
                           "drag 10 10 20 20 61",
                           "drag 1e6 10 20 20 1",
                           "tilt 0 -11",
                           "slide s 1e30",
                           "press 1e39 5"};
    for (const char* line : lines)
        EXPECT_EQ(refusal(std::string("frames 1\n") + line).rfind("line 2: ", 0), 0u) << line;
    EXPECT_EQ(refusal("frames 3000000000"),
              "line 1: frames takes a whole number from 0 to 1000000 (\"frames 3000000000\")");
    std::string error;
    auto steps = parseScript("frames 1000000\nwait 86400\ndrag 0 0 1080 1920 60\ntilt -10 10\n", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->size(), 4u) << "the limits themselves are allowed";
}

TEST(Script, ALongLineIsCutInItsMessage) {
    // The line holds over a million characters (1 << 20 is 1048576), yet the message that quotes
    // it must stay under 300 bytes and mark the cut.
    std::string error = refusal("tap " + std::string(1 << 20, 'x') + " extra");
    EXPECT_LT(error.size(), 300u);
    EXPECT_NE(error.find("…"), std::string::npos) << error;
}
