#pragma once

namespace purrnal {

/// The sizes the home screen derives from the screen's aspect ratio: where the walls stand, how the cats'
/// world maps onto their buttons and bubbles, and how far apart the pages lie.
struct ScreenMetrics {
    /// screenHeight / screenWidth.
    float screensize = 0;
    float wallLeftX = 0;
    float wallRightX = 0;
    float withsize = 0;
    float heightsize = 0;
    float withmovesize = 0;

    static ScreenMetrics forScreen(float screenWidth, float screenHeight);
};

/// Half the height of the cats' world that the home camera shows, in world units.
inline constexpr float kWorldHalfHeight = 22.4f;
/// The canvas height in canvas units that keeps the cats' buttons over their bodies: the world's height
/// times the world-to-canvas scale of the home screen.
inline float canvasUnitsHigh(const ScreenMetrics& m) {
    return 2 * kWorldHalfHeight * m.heightsize;
}

/// How far the home page's header and its two buttons reach down from the top of the canvas, in canvas
/// units, with a little air below; the cats' room ends there, so no cat hides behind them.
inline constexpr float kHomeControlsDepth = 185;

/// The world y of the ceiling of the cats' room on a canvas `canvasHeight` units high.
inline float catRoomTop(float canvasHeight) {
    return kWorldHalfHeight - kHomeControlsDepth * 2 * kWorldHalfHeight / canvasHeight;
}

} // namespace purrnal
