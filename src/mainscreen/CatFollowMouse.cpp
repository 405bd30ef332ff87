#include "mainscreen/CatFollowMouse.h"

#include "mainscreen/DialogContro.h"
#include "mainscreen/MainControl.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/physics/JellyBody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

void CatFollowMouse::start() {
    NodeRef self = &node();
    service<Scheduler>().after(self, 0.1, [this] {
        if (auto* main = MainControl::of(scene())) {
            widthsize = main->withsize;
            heightsize = main->heightsize;
            m_canvasHalf = main->canvasHalfSize();
        }
    });
}

void CatFollowMouse::lateUpdate() {
    auto* body = node().get<JellyBody>();
    if (body && body->waitingForRoom()) {
        // A cat waiting for room in a full screen is not drawn: its button and bubble wait below the
        // screen, out of reach and out of sight, until it comes in.
        for (const NodeRef& ref : {BUTTON, DIALOG}) {
            if (Node* n = ref.get())
                n->setLocalPosition({0, -kOutOfSight, 0});
        }
        return;
    }
    Vec2 p = body ? body->centerPosition() : node().worldPosition().xy();
    if (Node* button = BUTTON.get()) {
        button->setLocalPosition({p.x * widthsize, p.y * heightsize - 15, 0});
        // The button covers the body as drawn, so a small cat is not buried under a neighbour's button.
        auto* rect = button->get<UiRect>();
        if (rect && body && body->hasBodies() && heightsize > 0) {
            Vec2 low = p, high = p;
            for (int i = 0; i < body->ringCount(); ++i) {
                Vec2 r = body->ringPosition(i);
                low = {std::min(low.x, r.x), std::min(low.y, r.y)};
                high = {std::max(high.x, r.x), std::max(high.y, r.y)};
            }
            // Centred on the body's central point the box must reach the farthest rim on each side,
            // and 15 more below, where the button stands lower than the body.
            const float halfWidth = std::max(p.x - low.x, high.x - p.x) * heightsize;
            const float halfHeight = std::max(p.y - low.y, high.y - p.y) * heightsize;
            const Vec2 size{2 * halfWidth, 2 * halfHeight + 30};
            if (std::abs(size.x - rect->size().x) > 0.5f || std::abs(size.y - rect->size().y) > 0.5f)
                rect->setSize(size);
        }
    }
    if (Node* bubble = DIALOG.get()) {
        const Vec2 over{p.x * widthsize, p.y * heightsize + 60};
        if (auto* dialog = bubble->get<DialogContro>(); dialog && m_canvasHalf.x > 0)
            dialog->placeOver(over, m_canvasHalf, m_canvasHalf.y - kHomeControlsDepth);
        else
            bubble->setLocalPosition({over.x, over.y, 0});
    }
}

} // namespace purrnal
