#pragma once

#include <string>
#include <string_view>

namespace purrnal {

/// Appends `text` to `out` as a JSON string literal (quoted, escaped; UTF-8 passes through).
void appendJsonString(std::string& out, std::string_view text);
/// Appends a float as a JSON number (shortest form that reads back the same; non-finite values as 0).
void appendJsonNumber(std::string& out, double value);

} // namespace purrnal
