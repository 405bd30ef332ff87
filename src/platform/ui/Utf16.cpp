#include "platform/ui/Utf16.h"

namespace purrnal {

namespace {

// Decodes one code point at `pos`; a malformed byte reads as U+FFFD and is skipped alone.
char32_t decode(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    int extra = b0 < 0x80             ? 0
                : (b0 & 0xE0) == 0xC0 ? 1
                : (b0 & 0xF0) == 0xE0 ? 2
                : (b0 & 0xF8) == 0xF0 ? 3
                                      : -1;
    if (extra <= 0) {
        ++pos;
        return extra == 0 ? b0 : 0xFFFD;
    }
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = cp << 6 | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

size_t unitsOf(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t pos = 0; pos < utf8.size();)
        units += unitsOf(decode(utf8, pos));
    return units;
}

std::string utf16Prefix(std::string_view utf8, size_t units) {
    size_t used = 0, pos = 0;
    while (pos < utf8.size()) {
        size_t next = pos;
        size_t n = unitsOf(decode(utf8, next));
        if (used + n > units)
            break;
        used += n;
        pos = next;
    }
    return std::string(utf8.substr(0, pos));
}

char16_t utf16At(std::string_view utf8, size_t index) {
    size_t unit = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = decode(utf8, pos);
        if (cp >= 0x10000) {
            char32_t v = cp - 0x10000;
            if (unit == index)
                return static_cast<char16_t>(0xD800 + (v >> 10));
            if (unit + 1 == index)
                return static_cast<char16_t>(0xDC00 + (v & 0x3FF));
            unit += 2;
        } else {
            if (unit == index)
                return static_cast<char16_t>(cp);
            ++unit;
        }
    }
    return 0;
}

std::string utf8FromUnit(char16_t unit) {
    std::string out;
    append(out, unit >= 0xD800 && unit <= 0xDFFF ? char32_t{0xFFFD} : char32_t{unit});
    return out;
}

} // namespace purrnal
