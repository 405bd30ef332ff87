/*
 * Measures and cuts UTF-8 text in 16-bit units or grapheme clusters, while positions stay byte
 * offsets. Two private walkers do the reading, one by code point and one by cluster boundary, and
 * the prefix, offset and lookup functions pass them a lambda that keeps a running result and
 * returns false once it is settled. Nothing is cached between calls, so a call on long text walks
 * it again from the start.
 */
#include "platform/ui/Utf16.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <memory>

namespace purrnal {

namespace {

// Calls `visit(codePoint, end)` for each code point, `end` being the byte offset after it; a bad
// sequence visits U+FFFD. Stops early when `visit` returns false.
template <class Visit> void forEachCodePoint(std::string_view s, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const auto length = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT moves `i` past what it read even when the bytes are bad, so the loop cannot
        // stall; a negative `c` marks the bad sequence.
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            c = 0xFFFD;
        if (!visit(c, static_cast<size_t>(i)))
            return;
    }
}

// Visits the grapheme-cluster boundaries after the start, in order; stops when `visit` returns false.
template <class Visit> void forEachGraphemeBoundary(std::string_view s, Visit visit) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> text(
        utext_openUTF8(nullptr, s.data(), static_cast<int64_t>(s.size()), &status), &utext_close);
    // The root locale gives the same boundaries whatever the user's language. ICU calls do nothing
    // once `status` holds a failure, so one check covers both opens.
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        // Without ICU's data every code point is its own cluster.
        forEachCodePoint(s, [&](UChar32, size_t end) { return visit(end); });
        return;
    }
    breaks->setText(text.get(), status);
    // The boundaries are byte offsets because the UText was opened over UTF-8. The first next()
    // skips the boundary at 0.
    for (int32_t b = breaks->next(); b != icu::BreakIterator::DONE; b = breaks->next()) {
        if (!visit(static_cast<size_t>(b)))
            return;
    }
}

} // namespace

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    forEachCodePoint(utf8, [&](UChar32 c, size_t) {
        units += static_cast<size_t>(U16_LENGTH(c));
        return true;
    });
    return units;
}

std::string utf16Prefix(std::string_view utf8, size_t units) {
    size_t used = 0, cut = 0;
    forEachCodePoint(utf8, [&](UChar32 c, size_t end) {
        used += static_cast<size_t>(U16_LENGTH(c));
        // With "a😀b" and 2 units, "a" brings `used` to 1 and the emoji to 3, so the result is "a".
        if (used > units)
            return false;
        cut = end;
        return true;
    });
    return std::string(utf8.substr(0, cut));
}

std::string graphemePrefix(std::string_view utf8, size_t units) {
    if (utf16Length(utf8) <= units)
        return std::string(utf8);
    size_t cut = 0;
    // Reached only when something must go. If even the first cluster is too long, such as a flag
    // (4 units) with room for 3, the result is empty.
    forEachGraphemeBoundary(utf8, [&](size_t boundary) {
        if (utf16Length(utf8.substr(0, boundary)) > units)
            return false;
        cut = boundary;
        return true;
    });
    return std::string(utf8.substr(0, cut));
}

size_t previousGrapheme(std::string_view utf8, size_t offset) {
    size_t before = 0;
    forEachGraphemeBoundary(utf8, [&](size_t boundary) {
        // An offset inside a cluster gives that cluster's own start.
        if (boundary >= offset)
            return false;
        before = boundary;
        return true;
    });
    return before;
}

size_t nextGrapheme(std::string_view utf8, size_t offset) {
    size_t after = utf8.size();
    forEachGraphemeBoundary(utf8, [&](size_t boundary) {
        if (boundary <= offset)
            return true;
        after = boundary;
        return false;
    });
    return after;
}

char16_t utf16At(std::string_view utf8, size_t index) {
    char16_t found = 0;
    size_t unit = 0;
    forEachCodePoint(utf8, [&](UChar32 c, size_t) {
        const auto n = static_cast<size_t>(U16_LENGTH(c));
        if (index < unit + n) {
            // For "a😀", index 1 gives the lead half D83D and index 2 the trail half DE00.
            found = n == 1 ? static_cast<char16_t>(c) : index == unit ? U16_LEAD(c) : U16_TRAIL(c);
            return false;
        }
        unit += n;
        return true;
    });
    return found;
}

std::string utf8FromUnit(char16_t unit) {
    const UChar32 c = U16_IS_SURROGATE(unit) ? 0xFFFD : unit;
    char out[U8_MAX_LENGTH];
    int32_t length = 0;
    // The macro does no bounds check; a single 16-bit unit needs at most 3 bytes, so `out` has
    // room.
    U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(out), length, c);
    return std::string(out, static_cast<size_t>(length));
}

} // namespace purrnal
