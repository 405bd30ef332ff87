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
/// that starts and ends on a button is no tap); a press on a slider or scroll picker drags it; a press
/// inside a scroll view scrolls it once the finger has moved past a small slop (and then clicks nothing); a
/// press on an input field focuses it (and a press elsewhere ends the edit). Owned by the Runtime; keeps
/// only weak handles.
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
    NodeRef m_scrollView; // the view a press landed in, until it scrolls or the finger lifts
    Vec2 m_pressCanvas;
    Vec2 m_lastCanvas;
    /// Where the press began, in device pixels, and whether the finger has since left the click distance.
    Vec2 m_pressPointer;
    bool m_travelled = false;
    /// Canvas units a finger may wander inside a scroll view and still tap.
    static constexpr float kScrollSlop = 8;
};

} // namespace purrnal
