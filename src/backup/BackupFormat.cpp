/*
 * Turns the store's flat keys into records that people can read. The readers go through a Lookup,
 * so the same code serves a live store, a copy of its entries and a parsed backup. A missing
 * value, or one of the wrong kind, falls back to 0 or an empty text, and the stored counts are
 * upper limits: a list ends early at the first record or activity that is not there.
 */
#include "backup/BackupFormat.h"

#include "activities/ActivityList.h"
#include "journal/CatJournal.h"
#include "journal/CatType.h"

#include <algorithm>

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
    // The pointer leads into the local copy of the value, so moving the text out takes nothing
    // from the store.
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::move(*text) : std::string();
}

// One of the fields is enough for a record to exist, so a record with gaps is still shown.
bool hasRecord(const Lookup& lookup, int j) {
    for (const CatJournal::FieldKeys& field : CatJournal::Fields) {
        if (lookup(CatJournal::key(field.record, j)))
            return true;
    }
    return false;
}

} // namespace

int readableCatCount(const Lookup& lookup) {
    const int count = intOf(lookup, CatJournal::RecordCountKey);
    int j = 0;
    // With a stored count of 5 and records 0, 1 and 2 present the result is 3; a missing or
    // negative count gives 0.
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
    // The flags are kept as numbers: 1 is true, and any other value or a missing key is false.
    cat.deleted = intOf(lookup, CatJournal::key(CatJournal::DeletedPrefix, j)) == 1;
    cat.comforted = intOf(lookup, CatJournal::key(CatJournal::ComfortedPrefix, j)) == 1;
    return cat;
}

std::vector<ReadableActivity> readableActivities(const Lookup& lookup) {
    std::vector<ReadableActivity> list;
    const int count = std::min(intOf(lookup, ActivityList::CountKey), ActivityList::kMaxCount);
    // The test is whether the name key is present, so an activity with an empty name still counts.
    for (int n = 0; n < count && lookup(ActivityList::nameKey(n)); ++n) {
        ReadableActivity activity;
        activity.index = n;
        activity.name = textOf(lookup, ActivityList::nameKey(n));
        activity.introduction = textOf(lookup, ActivityList::introduceKey(n));
        activity.minutes = intOf(lookup, ActivityList::timeKey(n));
        activity.picture = intOf(lookup, ActivityList::spriteKey(n));
        activity.finished = intOf(lookup, ActivityList::newKey(n)) == 1;
        activity.stars = intOf(lookup, ActivityList::starKey(n));
        activity.ratings = intOf(lookup, ActivityList::starTimeKey(n));
        activity.custom = intOf(lookup, ActivityList::customKey(n)) == 1;
        list.push_back(std::move(activity));
    }
    return list;
}

// mergeActivities() pairs the keys of two activities by their place in this list, so the order
// must be the same for each n. A key left out here would not be carried over by a merge.
std::vector<std::string> activityKeys(int n) {
    return {ActivityList::nameKey(n),     ActivityList::introduceKey(n), ActivityList::timeKey(n),
            ActivityList::spriteKey(n),   ActivityList::newKey(n),       ActivityList::starKey(n),
            ActivityList::starTimeKey(n), ActivityList::customKey(n)};
}

bool isActivityKey(std::string_view key) {
    // Every key of the list starts with the name key's prefix, the two counters included.
    return key.starts_with("HappyCat") || key == ActivityList::HandedOutKey;
}

} // namespace purrnal::backup
