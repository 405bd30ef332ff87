#pragma once

#include "platform/dates/DateTime.h"

#include <cstdint>

namespace purrnal {

/// The local "now" of a Runtime: the one place that reads the system's local time. Logic asks the Runtime's
/// clock and nothing else. Two modes:
///  - real: the system's local time, optionally moved by a fixed offset (the command line's --now: the
///    clock starts at the given moment and then runs on in real time);
///  - simulated (headless runs, tests): starts at a given moment and moves only through advance / setNow.
/// A plain value owned by the Runtime (or a test); resolution is one second.
class LocalClock {
public:
    /// A real clock showing the system's local time.
    static LocalClock real();
    /// A real clock that shows `start` now and runs on in real time from there.
    static LocalClock realFrom(DateTime start);
    /// A simulated clock standing at `start`.
    static LocalClock simulated(DateTime start);

    /// The current local date-time; never past lastMoment(), where the clock stops.
    DateTime now() const;
    /// The last moment a stored date-time can hold, 9999-12-31 23:59:59.
    static DateTime lastMoment();
    /// True for a clock made by simulated().
    bool isSimulated() const { return m_simulated; }
    /// Moves a simulated clock on by `seconds` (≥ 0; fractions add up, so frames of 1/60 s count).
    /// Only for a simulated clock.
    void advance(double seconds);
    /// Makes the clock show `moment` now: a simulated clock jumps there; a real one then runs on from it.
    void setNow(DateTime moment);

private:
    LocalClock(bool simulated, DateTime start);

    bool m_simulated = false;
    // Real mode: seconds added to the system's local time.
    int64_t m_offsetSeconds = 0;
    // Simulated mode: the moment of the last setNow and the time advanced since, in microseconds.
    DateTime m_start;
    int64_t m_elapsedMicroseconds = 0;
};

} // namespace purrnal
