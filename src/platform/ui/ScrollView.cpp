#include "platform/ui/ScrollView.h"

#include "platform/scene/Node.h"
#include "platform/time/FrameClock.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

namespace {

// A glide loses this share of its speed each second (as e^-k), and ends below the stop speed.
constexpr float kGlideDecay = 3.5f;
constexpr float kGlideStop = 20;

} // namespace

float ScrollView::viewHeight() const {
    const UiRect* rect = node().get<UiRect>();
    return rect ? rect->size().y : 0;
}

float ScrollView::maxScroll() const {
    return std::max(0.f, m_contentHeight - viewHeight());
}

void ScrollView::setContentHeight(float height) {
    m_contentHeight = std::max(0.f, height);
    place(m_scroll);
}

void ScrollView::setScroll(float offset) {
    m_velocity = 0;
    place(offset);
}

void ScrollView::place(float offset) {
    m_scroll = std::clamp(offset, 0.f, maxScroll());
    if (Node* moving = content.get()) {
        Vec3 p = moving->localPosition();
        moving->setLocalPosition({p.x, m_scroll, p.z});
    }
}

void ScrollView::drag(float delta) {
    place(m_scroll + delta);
    m_dragged += delta;
    m_dragging = true;
}

void ScrollView::update() {
    const float dt = service<FrameClock>().deltaTime();
    if (m_dragging) {
        // Smoothed over a few frames, so that one uneven step does not throw the list. A frame without a
        // drag means the finger let go.
        const float speed = dt > 0 ? m_dragged / dt : 0;
        m_velocity = 0.5f * m_velocity + 0.5f * speed;
        m_dragged = 0;
        m_dragging = false;
        return;
    }
    if (m_velocity == 0)
        return;
    place(m_scroll + m_velocity * dt);
    m_velocity *= std::exp(-kGlideDecay * dt);
    if (std::fabs(m_velocity) < kGlideStop || m_scroll <= 0 || m_scroll >= maxScroll())
        m_velocity = 0;
}

void ScrollView::scrollIntoView(const Node& descendant) {
    Node* moving = content.get();
    const UiRect* rect = descendant.get<UiRect>();
    if (!moving || !rect || !descendant.isDescendantOf(*moving))
        return;
    // Distances below the view's top edge, in the view's units, at the current scroll.
    const float half = viewHeight() / 2;
    const float centre = half - (descendant.worldPosition().y - node().worldPosition().y);
    const float extent = std::fabs(rect->size().y * descendant.worldScale().y) / 2;
    const float top = centre - extent, bottom = centre + extent;
    if (top < 0 || bottom - top > viewHeight())
        scrollBy(top);
    else if (bottom > viewHeight())
        scrollBy(bottom - viewHeight());
}

ScrollView* enclosingScrollView(const Node& node) {
    for (Node* n = node.parent(); n; n = n->parent()) {
        if (auto* view = n->get<ScrollView>())
            return view;
    }
    return nullptr;
}

} // namespace purrnal
