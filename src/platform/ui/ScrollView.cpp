#include "platform/ui/ScrollView.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

float ScrollView::viewHeight() const {
    const UiRect* rect = node().get<UiRect>();
    return rect ? rect->size().y : 0;
}

float ScrollView::maxScroll() const {
    return std::max(0.f, m_contentHeight - viewHeight());
}

void ScrollView::setContentHeight(float height) {
    m_contentHeight = std::max(0.f, height);
    setScroll(m_scroll);
}

void ScrollView::setScroll(float offset) {
    m_scroll = std::clamp(offset, 0.f, maxScroll());
    apply();
}

void ScrollView::apply() {
    if (Node* moving = content.get()) {
        Vec3 p = moving->localPosition();
        moving->setLocalPosition({p.x, m_scroll, p.z});
    }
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
