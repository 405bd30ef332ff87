/*
 * Gives the current local moment from one of two sources: the system clock plus a fixed offset in
 * seconds, or a start moment plus the time fed in through advance. Each mode uses its own fields,
 * and setNow moves either one.
 */
#include "platform/dates/LocalClock.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>

namespace purrnal {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

DateTime systemLocalNow() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&seconds, &local);
    // A leap second (tm_sec 60) shows as the last second of its minute.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec);
}

} // namespace

LocalClock::LocalClock(bool simulated, DateTime start) : m_simulated(simulated), m_start(start) {}

LocalClock LocalClock::real() {
    return LocalClock(false, DateTime());
}

LocalClock LocalClock::realFrom(DateTime start) {
    LocalClock clock = real();
    clock.setNow(start);
    return clock;
}

LocalClock LocalClock::simulated(DateTime start) {
    return LocalClock(true, start);
}

DateTime LocalClock::now() const {
    const DateTime from = m_simulated ? m_start : systemLocalNow();
    // Whole seconds only; the fraction stays in the microsecond count, so two advances of 0.5 s
    // add up to one second.
    const int64_t seconds = m_simulated ? m_elapsedMicroseconds / kMicrosecondsPerSecond : m_offsetSeconds;
    // Stored moments have a four-digit year: the clock stops at the last moment they can hold.
    if (seconds >= secondsBetween(from, lastMoment()))
        return lastMoment();
    // Reached only when the sum stays before the last moment, so the addition cannot run past year
    // 9999.
    return from.addSeconds(seconds);
}

DateTime LocalClock::lastMoment() {
    return DateTime(9999, 12, 31, 23, 59, 59);
}

void LocalClock::advance(double seconds) {
    assert(m_simulated && "LocalClock::advance: a real clock runs by itself; use setNow to move it");
    assert(seconds >= 0 && "LocalClock::advance: time only moves forward; use setNow to jump back");
    m_elapsedMicroseconds += std::llround(seconds * kMicrosecondsPerSecond);
}

void LocalClock::setNow(DateTime moment) {
    if (m_simulated) {
        m_start = moment;
        // Elapsed time counts from m_start, so it restarts with it, dropping any partial second.
        m_elapsedMicroseconds = 0;
    } else {
        // Stores the distance instead of the moment, so the clock keeps running from there.
        m_offsetSeconds = secondsBetween(systemLocalNow(), moment);
    }
}

} // namespace purrnal
