#include "backup/BackupFormat.h"

#include "journal/CatJournal.h"
#include "journal/CatType.h"

namespace purrnal::backup {

namespace {

using Field = CatJournal::Field;

int intOf(const Lookup& lookup, std::string_view key) {
    std::optional<StoreValue> value = lookup(key);
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number ? *number : 0;
}

std::string textOf(const Lookup& lookup, std::string_view key) {
    std::optional<StoreValue> value = lookup(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string();
}

bool hasRecord(const Lookup& lookup, int j) {
    for (const CatJournal::FieldKeys& field : CatJournal::Fields) {
        if (lookup(CatJournal::key(field.record, j)))
            return true;
    }
    return false;
}

// The activity keys, as the activity list stores them.
constexpr std::string_view ActivityCount = ActivityCountKey;
constexpr std::string_view ActivityHandedOut = "HappyPrepareCatNumber";
constexpr std::string_view ActivityName = "HappyCat";
constexpr std::string_view ActivityIntroduction = "Introduce";
constexpr std::string_view ActivityMinutes = "Time";
constexpr std::string_view ActivityPicture = "HappyCatSprite";
constexpr std::string_view ActivityFinished = "HappyCatisNew";
constexpr std::string_view ActivityStars = "HappyCatStar";
constexpr std::string_view ActivityRatings = "HappyCatStarTime";
constexpr std::string_view ActivityCustom = "HappyCatIsCustom";

std::string activityKey(int n, std::string_view suffix = {}) {
    return CatJournal::key(ActivityName, n) + std::string(suffix);
}

} // namespace

int readableCatCount(const Lookup& lookup) {
    const int count = intOf(lookup, CatJournal::RecordCountKey);
    int j = 0;
    while (j < count && hasRecord(lookup, j))
        ++j;
    return j;
}

ReadableCat readableCat(const Lookup& lookup, int j) {
    ReadableCat cat;
    cat.index = j;
    cat.name = textOf(lookup, CatJournal::recordKey(Field::Name, j));
    cat.nickname = textOf(lookup, CatJournal::recordKey(Field::Nickname, j));
    cat.type = textOf(lookup, CatJournal::recordKey(Field::Type, j));
    cat.kind = isNegativeType(cat.type) ? "negative" : "positive";
    cat.picture = intOf(lookup, CatJournal::recordKey(Field::Sprite, j));
    cat.intensity = intOf(lookup, CatJournal::recordKey(Field::Level, j));
    cat.time = textOf(lookup, CatJournal::recordKey(Field::Time, j));
    cat.story = textOf(lookup, CatJournal::recordKey(Field::Think, j));
    cat.comfortLog = textOf(lookup, CatJournal::key(CatJournal::ComfortLogPrefix, j));
    cat.deleted = intOf(lookup, CatJournal::key(CatJournal::DeletedPrefix, j)) == 1;
    cat.comforted = intOf(lookup, CatJournal::key(CatJournal::ComfortedPrefix, j)) == 1;
    return cat;
}

std::vector<ReadableActivity> readableActivities(const Lookup& lookup) {
    std::vector<ReadableActivity> list;
    const int count = intOf(lookup, ActivityCount);
    for (int n = 0; n < count && lookup(activityKey(n)); ++n) {
        ReadableActivity activity;
        activity.index = n;
        activity.name = textOf(lookup, activityKey(n));
        activity.introduction = textOf(lookup, activityKey(n, ActivityIntroduction));
        activity.minutes = intOf(lookup, activityKey(n, ActivityMinutes));
        activity.picture = intOf(lookup, CatJournal::key(ActivityPicture, n));
        activity.finished = intOf(lookup, CatJournal::key(ActivityFinished, n)) == 1;
        activity.stars = intOf(lookup, CatJournal::key(ActivityStars, n));
        activity.ratings = intOf(lookup, CatJournal::key(ActivityRatings, n));
        activity.custom = intOf(lookup, CatJournal::key(ActivityCustom, n)) == 1;
        list.push_back(std::move(activity));
    }
    return list;
}

std::vector<std::string> activityKeys(int n) {
    return {activityKey(n),
            activityKey(n, ActivityIntroduction),
            activityKey(n, ActivityMinutes),
            CatJournal::key(ActivityPicture, n),
            CatJournal::key(ActivityFinished, n),
            CatJournal::key(ActivityStars, n),
            CatJournal::key(ActivityRatings, n),
            CatJournal::key(ActivityCustom, n)};
}

bool isActivityKey(std::string_view key) {
    return key == ActivityCount || key == ActivityHandedOut || key.starts_with(ActivityName);
}

} // namespace purrnal::backup
