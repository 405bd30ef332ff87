#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

namespace purrnal {

struct DeviceState;

/// Keeps a press on its node from turning into a page swipe: a slider dragged sideways or a text scrolled
/// with a finger that drifts must not carry the whole page away. It needs a UiRect on its node.
class PageDragGuard : public Cloneable<PageDragGuard, Behaviour> {
public:
    /// Whether this frame's press landed on `node` (shown, and inside its rect or on one of its parts).
    static bool pressedOn(const Node& node, const DeviceState& device);
    /// The pointer in the canvas units of `node`'s root.
    static Vec2 pointerOn(const Node& node, const DeviceState& device);

    void update() override;
};

} // namespace purrnal
