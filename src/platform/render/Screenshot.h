#pragma once

#include <cstdint>
#include <string>

namespace purrnal {

/// Writes opaque ARGB8888 pixels (rows `pitch` bytes apart; alpha ignored) to an RGB PNG file, compressed
/// fast (zlib's fastest level, strips of rows side by side).
/// Returns false with a one-line reason in `error` when the file cannot be written.
bool writePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
              std::string& error);

} // namespace purrnal
