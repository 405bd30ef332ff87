#include "calendar/YearMoods.h"

#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "platform/dates/DateTimeText.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cmath>

namespace purrnal {

std::optional<float> DayMood::share() const {
    if (total <= 0)
        return std::nullopt;
    return static_cast<float>(positive) / static_cast<float>(total);
}

MoodDays MoodDays::read(const KeyValueStore& store) {
    MoodDays days;
    const int count = store.getInt("AllCatNumber");
    // Two range reads instead of two queries a record.
    store.preload("AllCatType");
    store.preload("AllCatTime");
    for (int j = 0; j < count; ++j) {
        const std::string typeKey = CatJournal::key("AllCatType", j);
        const std::string timeKey = CatJournal::key("AllCatTime", j);
        const std::optional<DateTime> day = parseStoredDate(store.getString(timeKey));
        if (!day) {
            // A record is written whole, so an index with neither key lies past the journal's end: a count
            // that says more than the store holds does not make the walk run on through empty indices.
            if (!store.hasKey(typeKey) && !store.hasKey(timeKey))
                break;
            ++days.m_unreadable;
            continue;
        }
        days.add(*day, store.getString(typeKey));
    }
    return days;
}

void MoodDays::add(DateTime day, std::string_view type) {
    DayMood& mood = m_days[day.dayNumber()];
    ++mood.total;
    if (!isNegativeType(type))
        ++mood.positive;
}

DayMood MoodDays::day(DateTime day) const {
    auto it = m_days.find(day.dayNumber());
    return it == m_days.end() ? DayMood{} : it->second;
}

MoodTrend moodTrend(const MoodDays& days, DateTime today) {
    MoodTrend trend;
    const DateTime first = today.date().addDays(-(MoodTrend::kDays - 1));
    for (int i = 0; i < MoodTrend::kDays; ++i)
        trend.shares[static_cast<size_t>(i)] = days.day(first.addDays(i)).share();

    // The mean share of the days with cats in the week that ends `daysBack` days before today.
    auto weekMean = [&](int daysBack) -> std::optional<float> {
        float sum = 0;
        int counted = 0;
        for (int i = 0; i < 7; ++i) {
            if (const auto& share = trend.shares[static_cast<size_t>(MoodTrend::kDays - 1 - daysBack - i)]) {
                sum += *share;
                ++counted;
            }
        }
        return counted ? std::optional<float>(sum / static_cast<float>(counted)) : std::nullopt;
    };
    const auto recent = weekMean(0);
    const auto before = weekMean(7);
    if (!recent || !before)
        trend.sentence = "记满两周，就能看出最近7天和之前7天的变化";
    else if (*recent - *before >= kTrendThreshold)
        trend.sentence = "最近7天比之前7天更积极";
    else if (*before - *recent >= kTrendThreshold)
        trend.sentence = "最近7天比之前7天更低落";
    else
        trend.sentence = "最近7天比之前7天差不多";
    return trend;
}

Color moodColour(float share) {
    constexpr Color low = Color::rgb8(58, 96, 170);
    constexpr Color middle = Color::rgb8(184, 174, 204);
    constexpr Color high = Color::rgb8(244, 146, 48);
    const float t = std::clamp(std::isfinite(share) ? share : 0.5f, 0.f, 1.f);
    auto mix = [](Color a, Color b, float u) {
        return Color{a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, 1};
    };
    return t < 0.5f ? mix(low, middle, t * 2) : mix(middle, high, (t - 0.5f) * 2);
}

} // namespace purrnal
