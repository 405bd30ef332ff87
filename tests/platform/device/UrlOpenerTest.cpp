/*
 * Checks which addresses count as openable and what open() does with them. An openable address
 * goes to the starter function given to the constructor, as part of an argument list; others are
 * refused without calling it.
 */
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

namespace purrnal {
namespace {

TEST(UrlOpener, OnlyWebAddressesAreOpenable) {
    // http and https are accepted in either letter case but need a host after the two slashes; a
    // space or line break in the address refuses it.
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.org/makers", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/?q=1#top", true},
        {"https://例子.中国/喵", true},
        {"https:/example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(UrlOpener, StartsXdgOpenWithTheAddressAsOneArgumentAndRefusesOthers) {
    std::vector<std::vector<std::string>> started;
    // Records the argument list in place of starting a program, so & and $(rm) can be seen to stay
    // inside one argument.
    UrlOpener opener([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    EXPECT_TRUE(opener.open("https://example.org/x?a=1&b=$(rm)"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.org/x?a=1&b=$(rm)"}));

    // The starter's own failure becomes open()'s result.
    UrlOpener failing([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(failing.open("https://example.org"));
}

} // namespace
} // namespace purrnal
