#pragma once

namespace purrnal {

/// The entries of `MainControl::Canvasbackground`: the pages and panels of the main canvas.
enum class CanvasPage : int {
    Activities = 0,
    Emotion = 5,
    Cat = 6,
    Album = 7,
    CalendarSettings = 10,
    Count = 11,
};

/// The entries of `MainControl::upDragCanvas`: overlays that block page drags while shown.
enum class DragBlocker : int {
    /// While shown, the cats fall gently whatever the tilt.
    GentleFall = 2,
    /// Hidden whenever the home page is entered.
    HiddenOnHome = 4,
    Count = 5,
};

} // namespace purrnal
