#pragma once

#include "platform/device/DeviceState.h"

namespace Quillfen::Event {

/// A lift long before the app started: the first lift of a finger never makes a double click.
inline constexpr double kNeverLifted = -1e9;

/// What the toolkit knows of one finger id. One record per id ever seen; records are never removed and
/// are reused when the id returns. Times are real seconds since the app started.
struct TouchData {
    /// The touch at touch-down, the latest one while down, and the one at the lift (copied by value).
    purrnal::Touch startTouch;
    double startTime = 0;
    purrnal::Touch touch;
    purrnal::Touch endTouch;
    double endTime = kNeverLifted;
    /// The lift before the last one.
    double preEndTime = kNeverLifted;
    bool isLongPressed = false;
    /// At touch-down the pointer was over an interface element.
    bool isPointerOnSceneNode = false;
    /// Quick clicks in the current run (see BaseInputService).
    int continuousClick = 0;
    /// The finger is down.
    bool isActive = false;
};

} // namespace Quillfen::Event
