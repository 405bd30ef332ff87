#pragma once

namespace purrnal {

/// Decides how long the window loop waits for input before its next frame. Frames keep the display's
/// pace (one each kFrame at most) while anything changes; once frames have drawn nothing new for
/// kQuietFrames in a row and the runtime has nothing moving, the loop rests until input, the next due
/// time or kLongestRest, whichever comes first, so an idle window costs next to nothing.
class FramePacer {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kQuietFrames = 10;
    /// A rest ends at the latest after this long: a behaviour animating by itself, unseen by the
    /// runtime, then still moves on (one frame a second, drawn only if it changed something).
    static constexpr double kLongestRest = 1.0;

    /// After a frame that took `busy` seconds and drew (`drew`) or found nothing new to draw, with the
    /// runtime able to idle for `idleFor` seconds (Runtime::idleFor) and `tiltSettled` when the keys'
    /// tilt has stopped easing: the seconds to wait for an event before the next frame.
    double waitAfterFrame(bool drew, double idleFor, bool tiltSettled, double busy);
    /// Whether the last wait was a rest (nothing moving) rather than keeping the pace.
    bool resting() const { return m_resting; }

private:
    int m_quietFrames = 0;
    bool m_resting = false;
};

} // namespace purrnal
