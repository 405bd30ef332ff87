/*
 * Counts frames that drew nothing and picks either a capped rest or what remains of the frame's
 * time.
 */
#include "platform/runtime/FramePacer.h"

#include <algorithm>

namespace purrnal {

double FramePacer::waitAfterFrame(bool drew, double idleFor, bool tiltSettled, double busy) {
    m_quietFrames = drew ? 0 : m_quietFrames + 1;
    m_resting = m_quietFrames >= kQuietFrames && idleFor > 0 && tiltSettled;
    if (m_resting)
        return std::min(idleFor, kLongestRest);
    // A 20 ms frame has overrun its 16.7 ms, so it waits 0.
    return std::max(0.0, kFrame - busy);
}

} // namespace purrnal
