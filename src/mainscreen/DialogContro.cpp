#include "mainscreen/DialogContro.h"

#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tweens.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace purrnal {

namespace {

// The width of a line in units of its font size, close enough to size a bubble by: Latin letters,
// digits and spaces take about half a square, everything else (Chinese, notes, emoji) a whole one.
float lineEms(const std::string& line) {
    float ems = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80)
            ems += 0.55f;
        else if ((byte & 0xC0) != 0x80)
            ems += 1;
    }
    return ems;
}

} // namespace

void DialogContro::say(const std::string& line) {
    Node* label = node().child("Text");
    auto* text = label ? label->get<Text>() : nullptr;
    if (!text)
        return;
    text->setText(line);
    if (auto* rect = node().get<UiRect>()) {
        const float width = std::clamp(lineEms(line) * text->fontSize() + 2 * kPadding, kMinWidth, kMaxWidth);
        rect->setSize({width, rect->size().y});
        if (auto* box = label->get<UiRect>())
            box->setSize({width - 2 * kPadding + 4, box->size().y});
    }
}

void DialogContro::placeOver(Vec2 anchor, Vec2 canvasHalf, float top) {
    auto* rect = node().get<UiRect>();
    const Vec2 half = rect ? rect->size() * 0.5f : Vec2{};
    constexpr float margin = 6;
    Vec2 at = anchor;
    if (canvasHalf.x > half.x + margin)
        at.x = std::clamp(anchor.x, -canvasHalf.x + half.x + margin, canvasHalf.x - half.x - margin);
    if (top > -canvasHalf.y + 2 * (half.y + margin))
        at.y = std::clamp(anchor.y, -canvasHalf.y + half.y + margin, top - half.y - margin);
    node().setLocalPosition({at.x, at.y, 0});
    if (Node* tail = node().child("Tail")) {
        // The tail stays under the bubble's straight edge, clear of the rounded corners.
        const float reach = std::max(0.f, half.x - 20);
        tail->setLocalPosition({std::clamp(anchor.x - at.x, -reach, reach), tail->localPosition().y, 0});
    }
}

void DialogContro::dialogshowRandom() {
    double delay = service<Random>().rangeFloat(0, 5);
    service<Scheduler>().after(&node(), delay, [this] { dialogShow(); });
}

void DialogContro::dialogShow() {
    if (auto* fade = node().get<FadeGroup>())
        service<Tweens>().fadeAlpha(*fade, 1, 1);
    service<Scheduler>().after(&node(), 1.5, [this] { dialogHide(); });
}

void DialogContro::dialogHide() {
    if (auto* fade = node().get<FadeGroup>())
        service<Tweens>().fadeAlpha(*fade, 0, 0.7);
}

} // namespace purrnal
