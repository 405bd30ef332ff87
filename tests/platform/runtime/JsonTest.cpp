/*
 * Pins the exact text that the JSON helpers append: strings with their escapes, numbers, and a
 * whole store as one object. The string and number cases start from an empty output, so the
 * comparison covers the full text that was added. The dump case goes through an in-memory store,
 * which ties escaping, key order and number output together.
 */
#include "platform/runtime/Json.h"
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace purrnal;

TEST(Json, StringsAreEscapedAndIllFormedUtf8BecomesOneReplacementEach) {
    struct Case {
        std::string text;
        std::string json;
    };
    // U+FFFD as its three UTF-8 bytes.
    const std::string fffd = "\xEF\xBF\xBD";
    // E5 BC is a valid start of a three-byte sequence, so the cut-off pair counts as one error,
    // while C0 can start nothing and C0 AF gives two. The literal before the plain "a" is split
    // because the compiler would read that letter as another hex digit.
    const Case cases[] = {
        {"开心 😺", "\"开心 😺\""},
        {"a\"b\\c\n\t\r\x01", "\"a\\\"b\\\\c\\n\\t\\r\\u0001\""},
        {"\xFF", "\"" + fffd + "\""},       // a byte that never starts a sequence
        {"x\xE5\xBC", "\"x" + fffd + "\""}, // a sequence cut short at the end
        {"\xE5\xBC"
         "a",
         "\"" + fffd + "a\""},                                         // cut short before a plain byte
        {"\xC0\xAF", "\"" + fffd + fffd + "\""},                       // an overlong '/'
        {"\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},            // a surrogate encoded in UTF-8
        {"\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""}, // beyond U+10FFFF
        {std::string("a\0b", 3), "\"a\\u0000b\""},
    };
    for (const Case& c : cases) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

TEST(Json, NumbersReadBackAndNonFiniteOnesAreNull) {
    auto number = [](double value) {
        std::string out;
        appendJsonNumber(out, value);
        return out;
    };
    // Widened to double, 0.1f is about 0.10000000149, so the short form shows that digits are
    // chosen at float precision.
    EXPECT_EQ(number(0.1f), "0.1");
    EXPECT_EQ(number(-3), "-3");
    EXPECT_EQ(number(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(number(-std::numeric_limits<double>::infinity()), "null");
    // The largest float is about 3.4e38.
    EXPECT_EQ(number(1e300), "null") << "beyond a float is no number the dump can keep";
}

TEST(Json, TheStoreDumpIsOneObjectWhateverTheValuesHold) {
    std::string error;
    auto store = KeyValueStore::open(":memory:", error);
    ASSERT_TRUE(store) << error;
    store->setInt("AllCatNumber", 2);
    store->setString("AllCatName0", "喵\xFF");
    // Keys come out sorted, not in write order: "AllCatNa" sorts before "AllCatNu".
    EXPECT_EQ(dumpStoreJson(*store), "{\"AllCatName0\":\"喵\xEF\xBF\xBD\",\"AllCatNumber\":2}\n");
}
