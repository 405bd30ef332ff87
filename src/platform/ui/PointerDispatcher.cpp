/*
 * Routes the primary pointer to the controls of a scene. process() turns the pointer into a canvas
 * point, and a press records what was hit and which node, if it is one that drags, owns the
 * gesture. Held frames feed that node the movement since the previous frame, and the release
 * decides whether a button is clicked before the press state is cleared. Nodes are kept as NodeRef
 * handles and looked up again on each use, since a gesture spans many frames.
 */
#include "platform/ui/PointerDispatcher.h"

#include "platform/device/ClickDistance.h"
#include "platform/device/DeviceState.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollPicker.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

#include <cmath>

namespace purrnal {

namespace {

const CanvasScaler* firstScaler(const Scene& scene) {
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        const Node& root = scene.rootAt(i);
        if (root.space() == Space::Canvas) {
            if (auto* scaler = root.get<CanvasScaler>())
                return scaler;
        }
    }
    return nullptr;
}

} // namespace

Vec2 pointerToCanvas(const Scene& scene, const DeviceState& device, Vec2 pointer) {
    // The device counts from the bottom left; the scaler takes top-left pixels.
    Vec2 topLeft{pointer.x, device.screenSize.y - pointer.y};
    const CanvasScaler* scaler = firstScaler(scene);
    CanvasScaler fallback;
    fallback.unitsHigh = device.screenSize.y;
    return (scaler ? *scaler : fallback).screenToCanvas(topLeft, device.screenSize);
}

InputField* PointerDispatcher::focusedField() const {
    Node* node = m_focused.get();
    InputField* field = node ? node->get<InputField>() : nullptr;
    // The handle alone does not prove focus: a field that blurred itself or was hidden in the
    // hierarchy no longer counts, though m_focused still refers to it.
    return field && field->focused() && node->activeInHierarchy() ? field : nullptr;
}

void PointerDispatcher::focus(InputField* field) {
    InputField* current = focusedField();
    // Pressing again inside the field being edited must not end its edit.
    if (current == field)
        return;
    if (current)
        current->endEdit();
    m_focused = field ? NodeRef(&field->node()) : NodeRef();
    if (field)
        field->focus();
}

void PointerDispatcher::reset() {
    // No endEdit() here, so dropping the focus this way does not fire onEndEdit.
    m_pressed = m_dragged = m_focused = m_scrollView = NodeRef();
}

void PointerDispatcher::dragSlider(Node& node, Vec2 canvasPoint) {
    auto* slider = node.get<Slider>();
    auto* rect = node.get<UiRect>();
    if (!slider || !rect || !slider->interactable)
        return;
    float width = rect->size().x * node.worldScale().x;
    // The node's position is the middle of its track. Centred at 200 with size 100 and scale 2,
    // the track runs from 100 to 300, and a point at 150 gives 0.25.
    float left = node.worldPosition().x - width / 2;
    if (width > 0)
        slider->setNormalizedValue((canvasPoint.x - left) / width);
}

void PointerDispatcher::noteTravel(const DeviceState& device) {
    // Straight distance from the press, not the length of the path. Once set, the flag stays set
    // until the next press, even if the finger comes back.
    float travel = (device.pointer - m_pressPointer).length();
    // A finger that stays put clicks even on a screen that reports no density.
    if (travel > 0 && !withinClickDistance(travel, device.dpi))
        m_travelled = true;
}

void PointerDispatcher::process(Scene& scene, const DeviceState& device) {
    Vec2 point = pointerToCanvas(scene, device, device.pointer);
    if (device.mouseButtonDown(0)) {
        Node* hit = hitTest(scene, point);
        m_pressed = hit;
        m_dragged = m_scrollView = NodeRef();
        m_lastCanvas = point;
        m_pressPointer = device.pointer;
        m_travelled = false;
        auto* field = findInParents<InputField>(hit);
        focus(field && field->interactable ? field : nullptr);
        // The first match owns the gesture, so a slider inside a scroll view is dragged and the
        // view stays still. A picker that is not interactable lets the press through to the view
        // around it.
        if (auto* slider = findInParents<Slider>(hit)) {
            m_dragged = &slider->node();
            dragSlider(slider->node(), point);
        } else if (auto* picker = findInParents<ScrollPicker>(hit); picker && picker->interactable) {
            m_dragged = &picker->node();
        } else if (auto* view = findInParents<ScrollView>(hit)) {
            // A finger on a gliding view stops it, as on a phone.
            view->setScroll(view->scroll());
            m_scrollView = &view->node();
            m_pressCanvas = point;
        }
    } else if (device.mouseButton(0)) {
        noteTravel(device);
        // A finger that moves past the slop inside a scroll view scrolls it instead of tapping.
        if (Node* view = m_scrollView.get();
            view && !m_dragged && std::fabs(point.y - m_pressCanvas.y) > kScrollSlop)
            m_dragged = view;
        if (Node* dragged = m_dragged.get(); dragged && dragged->activeInHierarchy()) {
            if (dragged->get<Slider>())
                dragSlider(*dragged, point);
            else if (auto* picker = dragged->get<ScrollPicker>(); picker && picker->cellHeight > 0)
                picker->dragBy((point.y - m_lastCanvas.y) / picker->cellHeight);
            else if (auto* view = dragged->get<ScrollView>())
                view->drag(point.y - m_lastCanvas.y);
        }
        m_lastCanvas = point;
    }
    // Kept apart from the chain above, so that a press and release reported in the same frame
    // still click.
    if (device.mouseButtonUp(0)) {
        noteTravel(device);
        Node* pressed = m_pressed.get();
        Node* hit = hitTest(scene, point);
        auto* button = findInParents<Button>(pressed);
        // Buttons are compared, not hit nodes, so pressing a button's label and releasing on its
        // background still counts.
        if (button && hit && findInParents<Button>(hit) == button && !m_dragged && !m_travelled)
            button->click();
        m_pressed = m_dragged = m_scrollView = NodeRef();
    }
}

} // namespace purrnal
