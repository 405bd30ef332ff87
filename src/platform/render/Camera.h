#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

namespace purrnal {

/// An orthographic camera on a World node, looking at its node's world position (no rotation).
/// Without a viewport it fills the screen behind every canvas; cameras of lower `depth` draw first.
/// With a viewport (a Canvas node with a UiRect) it draws its view into that rectangle, clipped, where
/// that node comes in the canvas's drawing order, so a panel can show a live picture of part of the world.
class Camera : public Cloneable<Camera> {
public:
    /// Half the visible height, in world units.
    float orthographicSize = 5;
    /// Painted under the view (blended by its alpha; alpha 0 paints nothing).
    Color background = Color::rgb8(47, 28, 32);
    /// Draw order among full-screen cameras: lower first.
    int depth = 0;
    bool enabled = true;
    /// The canvas node whose rectangle this camera draws into; empty for the whole screen.
    NodeRef viewport;

    void visitRefs(const RefVisitor& visit) override { visit(viewport); }
};

} // namespace purrnal
