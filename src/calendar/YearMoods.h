#pragma once

#include "platform/dates/DateTime.h"
#include "platform/scene/Vector.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

namespace purrnal {

class KeyValueStore;

/// One day's cats by kind, deleted ones included (the calendar counts them too).
struct DayMood {
    int positive = 0;
    int total = 0;
    /// The day's positive share 0..1; nullopt on a day without cats.
    std::optional<float> share() const;
};

/// How every recorded day felt, from one walk over the journal's types and creation times. The year view
/// reads it for its squares and its trend; a new cat is added without walking again.
class MoodDays {
public:
    /// Walks records 0 .. "AllCatNumber" − 1 (a damaged count reads as no records). A record whose
    /// creation time does not read as a stored date is left out and counted in `unreadable()`.
    static MoodDays read(const KeyValueStore& store);

    /// Counts one cat of `type` on `day` (its time of day is ignored).
    void add(DateTime day, std::string_view type);
    /// The cats of `day`; zero on a day without any.
    DayMood day(DateTime day) const;
    /// Records left out because their time could not be read.
    int unreadable() const { return m_unreadable; }

private:
    std::unordered_map<long long, DayMood> m_days; // by day number
    int m_unreadable = 0;
};

/// The last 30 days up to today, oldest first, and how the last week compares with the one before.
struct MoodTrend {
    static constexpr int kDays = 30;
    std::array<std::optional<float>, kDays> shares;
    std::string sentence;
};

/// The trend ending on `today`. A week's mood is the mean share of its days with cats; the weeks differ
/// when their means are at least `kTrendThreshold` apart.
MoodTrend moodTrend(const MoodDays& days, DateTime today);
inline constexpr float kTrendThreshold = 0.1f;

/// The colour of a day's share: a deep blue for a heavy day through a soft lilac grey to a warm orange
/// for a bright one. Blue against orange stays apart for people who do not tell red from green, and the
/// ends differ in lightness too.
Color moodColour(float share);
/// The faint square of a day without cats.
inline constexpr Color kNoMoodColour = Color::rgb8(236, 224, 206);

} // namespace purrnal
