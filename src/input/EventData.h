#pragma once

#include "input/TouchData.h"

#include <map>

namespace purrnal {
class Scene;
}

namespace Quillfen::Event {

/// The touch state of one pass, handed to every listener of that pass. Each pass (normal and late) has
/// its own, and recognises every gesture by itself.
struct EventData {
    /// Distance in pixels between fingers 0 and 1, and its change at the last two-finger update.
    float currentTwoFingerDistance = 0;
    float deltaTwoFingerDistance = 0;
    /// The record of the finger whose event is being dispatched (it lives in touchDictionary), or nullptr
    /// before the first touch.
    TouchData* currentTouch = nullptr;
    /// Every finger seen, by id.
    std::map<int, TouchData> touchDictionary;

    /// A finger touched down at real time `now`: makes (or reuses) its record and makes it current.
    bool StartTouch(const purrnal::Touch& touch, double now, bool pointerOverSceneNode);
    /// A finger that is down moved or stayed; false (and nothing changes) when the finger has no record.
    bool UpdateTouch(const purrnal::Touch& touch);
    /// A finger lifted at real time `now`; false (and nothing changes) when the finger has no record.
    bool EndTouch(const purrnal::Touch& touch, double now);
    /// A finger's record, or nullptr.
    TouchData* GetTouchData(int fingerId);
    bool HasTouchData(int fingerId) const { return touchDictionary.count(fingerId) != 0; }

    /// Whether an interface element of the scene lies under a device position (pixels, origin bottom
    /// left); false when the scene has no pointer dispatcher, the engine's interface event system.
    static bool IsPointerOverUIObject(const purrnal::Scene& scene, purrnal::Vec2 position);
};

} // namespace Quillfen::Event
