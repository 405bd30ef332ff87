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
    if (auto* button = node.get<Button>(); button && button->enabled)
        return true;
    return node.get<Slider>() || node.get<InputField>() || node.get<ScrollPicker>() || node.get<ScrollView>();
}

bool insideScrollViews(const Node& node, Vec2 point) {
    for (const ScrollView* view = enclosingScrollView(node); view; view = enclosingScrollView(view->node())) {
        if (!rectContains(view->node(), point))
            return false;
    }
    return true;
}

namespace {

bool boxContains(Vec2 centre, Vec2 size, Vec2 point) {
    return std::fabs(point.x - centre.x) <= std::fabs(size.x) / 2 &&
           std::fabs(point.y - centre.y) <= std::fabs(size.y) / 2;
}

} // namespace

bool rectContains(const Node& node, Vec2 point) {
    const UiRect* rect = node.get<UiRect>();
    if (!rect)
        return false;
    Vec3 centre = node.worldPosition();
    Vec3 scale = node.worldScale();
    return boxContains({centre.x, centre.y}, {rect->size().x * scale.x, rect->size().y * scale.y}, point);
}

bool hitAreaContains(const Node& node, Vec2 point) {
    const Node* track = node.parent();
    const Slider* slider = track ? track->get<Slider>() : nullptr;
    const UiRect* trackRect = track ? track->get<UiRect>() : nullptr;
    const UiRect* rect = node.get<UiRect>();
    if (!slider || !trackRect || !rect || node.name() != "Handle")
        return rectContains(node, point);
    // The handle is drawn along the track at the slider's value, so at either end it overhangs the track.
    const Vec3 trackScale = track->worldScale();
    const Vec3 centre = node.worldPosition();
    const float along = (slider->normalizedValue() - 0.5f) * trackRect->size().x * trackScale.x;
    const Vec3 scale = node.worldScale();
    return boxContains({track->worldPosition().x + along, centre.y},
                       {rect->size().x * scale.x, rect->size().y * scale.y}, point);
}

Node* hitTest(const Scene& scene, Vec2 canvasPoint) {
    Node* top = nullptr;
    scene.walk([&](Node& node) {
        if (node.space() == Space::Canvas && isPointerTarget(node) && hitAreaContains(node, canvasPoint) &&
            canTakePointer(node) && insideScrollViews(node, canvasPoint))
            top = &node;
    });
    return top;
}

} // namespace purrnal
