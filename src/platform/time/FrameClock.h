#pragma once

#include <cstdint>

namespace purrnal {

/// The time of the frame being run, the only clock logic reads. The Runtime owns it and moves it once at
/// the start of every frame; headless, both times advance with the frames, so a test steps them exactly.
class FrameClock {
public:
    /// Moves to the next frame: game time grows by `frameDelta` (already scaled), real time by
    /// `realDelta`. Called by the Runtime only, once a frame, before anything of that frame runs.
    void advance(double frameDelta, double realDelta);

    /// Seconds of game time between the previous frame and this one.
    float deltaTime() const { return static_cast<float>(m_delta); }
    /// Seconds of game time since start, up to this frame.
    double time() const { return m_time; }
    /// Seconds of real time since start, up to this frame; keeps running while the app is paused.
    double realTimeSinceStartup() const { return m_realTime; }
    /// Frames begun since start; the first frame is 1.
    uint64_t frameCount() const { return m_frames; }

private:
    double m_delta = 0;
    double m_time = 0;
    double m_realTime = 0;
    uint64_t m_frames = 0;
};

/// How far short of a target time a frame may fall and still count as having reached it. Sums of frame
/// deltas carry rounding (12 × 1/60 need not add up to 0.2 exactly); no frame is anywhere near this short.
inline constexpr double kTimeTolerance = 1e-6;

/// True when `now` has reached `target`, within kTimeTolerance.
inline bool timeReached(double now, double target) {
    return now >= target - kTimeTolerance;
}

} // namespace purrnal
