/*
 * Finds which canvas node a pointer hits. hitTest walks the scene and keeps the last node that
 * passes all its tests: it is in canvas space, is a pointer target, has the point in its rect, is
 * active with no fade group refusing hits, and isn't cut off by a scroll view.
 */
#include "platform/ui/HitTest.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <cmath>

namespace purrnal {

bool canTakePointer(const Node& node) {
    if (!node.activeInHierarchy())
        return false;
    // Starts at the node itself, so its own FadeGroup counts. One group that refuses hits is
    // enough; a group lower down can't allow them again.
    for (const Node* n = &node; n; n = n->parent()) {
        if (auto* fade = n->get<FadeGroup>(); fade && !fade->blocksPointer())
            return false;
    }
    return true;
}

bool isPointerTarget(const Node& node) {
    if (!node.get<UiRect>())
        return false;
    if (auto* image = node.get<Image>(); image && image->enabled && image->pointerTarget)
        return true;
    if (auto* text = node.get<Text>(); text && text->enabled && text->pointerTarget)
        return true;
    return node.get<Button>() || node.get<Slider>() || node.get<InputField>() || node.get<ScrollPicker>() ||
           node.get<ScrollView>();
}

bool insideScrollViews(const Node& node, Vec2 point) {
    // Each step goes on from the view just checked, so with nested views the point must lie inside
    // every one.
    for (const ScrollView* view = enclosingScrollView(node); view; view = enclosingScrollView(view->node())) {
        if (!rectContains(view->node(), point))
            return false;
    }
    return true;
}

bool rectContains(const Node& node, Vec2 point) {
    const UiRect* rect = node.get<UiRect>();
    if (!rect)
        return false;
    Vec3 centre = node.worldPosition();
    Vec3 scale = node.worldScale();
    // fabs keeps a mirrored node hittable: a width of 200 at scale -0.5 gives a half width of 50.
    float halfW = std::fabs(rect->size().x * scale.x) / 2;
    float halfH = std::fabs(rect->size().y * scale.y) / 2;
    return std::fabs(point.x - centre.x) <= halfW && std::fabs(point.y - centre.y) <= halfH;
}

Node* hitTest(const Scene& scene, Vec2 canvasPoint) {
    Node* top = nullptr;
    scene.walk([&](Node& node) {
        if (node.space() == Space::Canvas && isPointerTarget(node) && rectContains(node, canvasPoint) &&
            canTakePointer(node) && insideScrollViews(node, canvasPoint))
            top = &node;
    });
    return top;
}

} // namespace purrnal
