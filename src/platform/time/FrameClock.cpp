/*
 * Adds each frame's deltas to separate game and real totals; a zero delta leaves its total
 * unchanged.
 */
#include "platform/time/FrameClock.h"

#include <cassert>

namespace purrnal {

void FrameClock::advance(double frameDelta, double realDelta) {
    assert(frameDelta >= 0 && realDelta >= 0 && "FrameClock::advance: time never runs backwards");
    m_delta = frameDelta;
    m_time += frameDelta;
    m_realTime += realDelta;
    ++m_frames;
}

} // namespace purrnal
