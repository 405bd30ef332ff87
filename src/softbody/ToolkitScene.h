#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

namespace purrnal {
class Node;
class Scene;
} // namespace purrnal

namespace Quillfen {

/// The world point under a screen point (pixels, origin at the lower left) for the camera on
/// `cameraNode`; the screen point itself when there is no camera.
purrnal::Vec3 screenToCameraWorld(const purrnal::Scene& scene, const purrnal::NodeRef& cameraNode,
                                  purrnal::Vec2 screenPoint);

/// The first camera of the scene in tree order, the scene's main camera; empty when there is none.
purrnal::NodeRef mainCamera(const purrnal::Scene& scene);

/// The pointer's screen position this frame and whether its primary button went down in it.
purrnal::Vec2 pointerPosition(const purrnal::Scene& scene);
bool primaryPointerDown(const purrnal::Scene& scene);

/// A copy of a template at a world position with no rotation, under `parent`, shown (a template is kept
/// hidden so that it takes no part itself).
purrnal::Node& spawn(const purrnal::Node& pattern, purrnal::Node& parent, purrnal::Vec3 worldPosition);

} // namespace Quillfen
