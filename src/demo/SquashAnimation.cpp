/*
 * Plays a timed hop by offsetting scale and position from a saved rest pose, advanced by each
 * update until the duration has passed.
 */
#include "demo/SquashAnimation.h"

#include "platform/time/FrameClock.h"

#include <cmath>
#include <numbers>

namespace Quillfen {

void SquashAnimation::play() {
    // Saved only when idle: a replay in mid-hop would otherwise take the squashed pose as rest.
    if (!m_playing) {
        m_restScale = node().scale();
        m_restPosition = node().localPosition();
    }
    m_playing = true;
    m_elapsed = 0;
}

void SquashAnimation::update() {
    if (!m_playing)
        return;
    m_elapsed += service<purrnal::FrameClock>().deltaTime();
    float t = duration > 0 ? std::fmin(m_elapsed / duration, 1.f) : 1.f;
    // A squash, a stretch while it rises, and a settle that dies away.
    float pi = std::numbers::pi_v<float>;
    // At t = 0.25 this is 0.165: 16.5% wider and equally shorter.
    float squash = std::sin(t * 2 * pi) * (1 - t) * 0.22f;
    float lift = std::sin(t * pi) * 60;
    node().setScale({m_restScale.x * (1 + squash), m_restScale.y * (1 - squash), m_restScale.z});
    node().setLocalPosition({m_restPosition.x, m_restPosition.y + lift, m_restPosition.z});
    if (t >= 1) {
        node().setScale(m_restScale);
        node().setLocalPosition(m_restPosition);
        m_playing = false;
    }
}

} // namespace Quillfen
