#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

namespace purrnal {

class InputField;
class Scene;
struct DeviceState;

/// The canvas point under a device pointer position (pixels, origin bottom left), by the scene's first
/// canvas scaler (one canvas unit a pixel when there is none).
Vec2 pointerToCanvas(const Scene& scene, const DeviceState& device, Vec2 pointer);

/// Turns the primary pointer into interface events once a frame: a press on a control and a release over
/// the same control clicks it, unless the finger travelled beyond the click distance on the way (a swipe
/// that starts and ends on a button is no tap); a press on a slider or scroll picker drags it; a press on
/// an input field focuses it (and a press elsewhere ends the edit). Owned by the Runtime; keeps only weak
/// handles.
class PointerDispatcher {
public:
    /// Processes this frame's pointer; call after the device snapshot, before behaviours update.
    void process(Scene& scene, const DeviceState& device);
    /// The input field that has the keyboard, or nullptr.
    InputField* focusedField() const;
    /// Gives a field the keyboard (ending the edit of another one); nullptr ends the current edit.
    void focus(InputField* field);
    /// Forgets all presses and focus (a new scene).
    void reset();

private:
    void dragSlider(Node& node, Vec2 canvasPoint);
    void noteTravel(const DeviceState& device);

    NodeRef m_pressed;
    NodeRef m_dragged;
    NodeRef m_focused;
    Vec2 m_lastCanvas;
    /// Where the press began, in device pixels, and whether the finger has since left the click distance.
    Vec2 m_pressPointer;
    bool m_travelled = false;
};

} // namespace purrnal
