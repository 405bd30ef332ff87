/*
 * Answers camera and pointer questions from the scene's components and services, and spawns copies
 * of templates. The camera and pointer lookups return a plain fallback when the camera or input
 * service is absent, so callers need no check of their own.
 */
#include "softbody/ToolkitScene.h"

#include "platform/device/DeviceInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "softbody/MeshUtility.h"

namespace Quillfen {

using namespace purrnal;

Vec3 screenToCameraWorld(const Scene& scene, const NodeRef& cameraNode, Vec2 screenPoint) {
    const Node* node = cameraNode.get();
    const Camera* camera = node ? node->get<Camera>() : nullptr;
    auto* input = scene.services().find<DeviceInput>();
    // The input service is needed as well, for the screen size. The fallback is in pixels, not
    // world units, with z 0.
    if (!camera || !input)
        return {screenPoint.x, screenPoint.y, 0};
    return orthographicScreenToWorld(screenPoint, input->screenSize(), camera->orthographicSize,
                                     node->worldPosition());
}

NodeRef mainCamera(const Scene& scene) {
    Camera* camera = scene.findFirst<Camera>();
    return camera ? camera->node().ref() : NodeRef();
}

Vec2 pointerPosition(const Scene& scene) {
    auto* input = scene.services().find<DeviceInput>();
    // Without an input service this is (0, 0), which a caller cannot tell from a pointer in the
    // lower left corner.
    return input ? input->state().pointer : Vec2{};
}

bool primaryPointerDown(const Scene& scene) {
    auto* input = scene.services().find<DeviceInput>();
    return input && input->state().mouseButtonDown(0);
}

Node& spawn(const Node& pattern, Node& parent, Vec3 worldPosition) {
    Node& copy = pattern.scene().instantiate(pattern, parent, worldPosition);
    // A copy of a hidden template would otherwise stay hidden.
    copy.setActive(true);
    return copy;
}

} // namespace Quillfen
