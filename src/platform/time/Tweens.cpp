/*
 * Steps a flat list of tweens once a frame: advance computes each value from the tween's start
 * time, writes it to the node and keeps the unfinished ones. Moves and fades share one path
 * through add, a fade carrying its alpha in x.
 */
#include "platform/time/Tweens.h"

#include "platform/scene/Node.h"
#include "platform/time/FrameClock.h"

#include <algorithm>

namespace purrnal {

namespace {

// `t` is the elapsed share of the duration. The halves of InOutQuad meet in the middle: 0.25 gives
// 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float eased(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

} // namespace

Tweens::Tweens(const FrameClock& clock) : m_clock(clock) {}

TweenHandle Tweens::add(Tween tween) {
    // Ids count from 1, so a default handle, with id 0, matches no tween.
    tween.id = m_nextId++;
    tween.start = m_clock.time();
    m_tweens.push_back(tween);
    return {tween.id};
}

TweenHandle Tweens::moveLocal(Node& node, Vec3 to, double duration, Ease ease) {
    return add({0, node.ref(), nullptr, node.localPosition(), to, 0, duration, ease});
}

void Tweens::kill(TweenHandle handle) {
    std::erase_if(m_tweens, [&](const Tween& t) { return t.id == handle.id; });
}

void Tweens::killAll(NodeRef owner) {
    std::erase_if(m_tweens, [&](const Tween& t) { return t.node == owner; });
}

bool Tweens::running(TweenHandle handle) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [&](const Tween& t) { return t.id == handle.id && t.node; });
}

void Tweens::advance() {
    double now = m_clock.time();
    // Compact in place, keeping the start order that decides which tween writes last.
    size_t kept = 0;
    for (Tween& tween : m_tweens) {
        Node* node = tween.node.get();
        if (!node)
            continue;
        // Testing the duration first keeps a zero or negative one out of the division below.
        bool done = tween.duration <= 0 || timeReached(now, tween.start + tween.duration);
        Vec3 value = tween.to;
        if (!done) {
            float t = eased(tween.ease, static_cast<float>((now - tween.start) / tween.duration));
            value = tween.from + (tween.to - tween.from) * t;
        }
        if (tween.setAlpha)
            tween.setAlpha(*node, value.x);
        else
            node->setLocalPosition(value);
        if (!done)
            m_tweens[kept++] = tween;
    }
    m_tweens.resize(kept);
}

} // namespace purrnal
