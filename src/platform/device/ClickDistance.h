#pragma once

#include <limits>

namespace purrnal {

/// The farthest a finger may travel between touching down and lifting, in millimetres, for the lift to
/// count as a click. The interface's buttons and the touch toolkit share it, so a swipe is never a tap.
inline constexpr double kClickDistanceMillimetres = 3.0;

/// A distance of screen pixels in millimetres on a screen of `dpi` dots per inch. A screen that reports
/// no density (0 or less) measures every distance as infinitely long.
inline double pixelsToMillimetres(double pixels, double dpi) {
    return dpi > 0 ? pixels / dpi * 25.4 : std::numeric_limits<double>::infinity();
}

/// Whether a finger that travelled `pixels` still clicks; never on a screen that reports no density.
inline bool withinClickDistance(double pixels, double dpi) {
    return pixelsToMillimetres(pixels, dpi) < kClickDistanceMillimetres;
}

} // namespace purrnal
