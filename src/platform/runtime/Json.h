#pragma once

#include <string>
#include <string_view>

namespace purrnal {

class KeyValueStore;

// The program's one JSON writer: every dump goes through these, so whatever a node or the store holds the
// file is valid JSON.

/// Appends `text` to `out` as a JSON string literal: quoted and escaped, valid UTF-8 passed through, and
/// each ill-formed UTF-8 sequence (a stray byte, an overlong form, a surrogate, beyond U+10FFFF) written
/// as one U+FFFD.
void appendJsonString(std::string& out, std::string_view text);
/// Appends a float as a JSON number (the shortest form that reads back the same); `null` when it is not
/// finite, never a made-up value.
void appendJsonNumber(std::string& out, double value);
/// Every key of `store` as one JSON object, `{KEY: VALUE…}` in key order, integers as numbers and texts as
/// strings, with a final line break.
std::string dumpStoreJson(const KeyValueStore& store);

} // namespace purrnal
