#pragma once

#include <string>
#include <string_view>

namespace purrnal {

/// `text` in double quotes for a one-line message, cut after 80 bytes (never inside a UTF-8 sequence) with
/// "…" when it is longer, so a megabyte of input never fills a log.
std::string quoted(std::string_view text);

} // namespace purrnal
