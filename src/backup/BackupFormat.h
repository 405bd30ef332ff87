#pragma once

#include "platform/store/KeyValueStore.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// What identifies a backup file, and the readable records it carries beside the exact keys.
namespace backup {

inline constexpr std::string_view FormatName = "purrnal-backup";
/// The newest layout this program writes and reads; a file of a newer one is refused, not guessed at.
inline constexpr int FormatVersion = 1;
/// A journal of many years takes a few MB; a file far past that is not a backup of this diary, and
/// reading it whole would cost the phone its memory.
inline constexpr size_t MaxFileBytes = size_t{64} << 20;

/// Reads one key of a store (or of a copy of one); nullopt when it is missing.
using Lookup = std::function<std::optional<StoreValue>(std::string_view key)>;

/// One journal record as people read it.
struct ReadableCat {
    int index = 0;
    std::string name;
    std::string nickname;
    std::string type;
    /// "positive" or "negative", by the journal's one test of the type.
    std::string kind;
    int picture = 0;
    int intensity = 0;
    std::string time;
    std::string story;
    std::string comfortLog;
    bool deleted = false;
    bool comforted = false;
};

/// One activity of the list as people read it.
struct ReadableActivity {
    int index = 0;
    std::string name;
    std::string introduction;
    int minutes = 0;
    int picture = 0;
    bool finished = false;
    int stars = 0;
    int ratings = 0;
    bool custom = false;
};

/// The records to show: j below "AllCatNumber" while record j exists (a damaged count shows no more
/// than the records there are).
int readableCatCount(const Lookup& lookup);
/// Record j through `lookup`; a missing value reads as the store would read it (0 or "").
ReadableCat readableCat(const Lookup& lookup, int j);
/// The activity list: n below "HappyCatNumber" while activity n has a name.
std::vector<ReadableActivity> readableActivities(const Lookup& lookup);

/// Whether `key` belongs to the activity list: its count, its hand-out counter or an activity's own key.
bool isActivityKey(std::string_view key);
/// Every key of activity n: name, introduction, minutes, picture, finished, stars, ratings, custom.
std::vector<std::string> activityKeys(int n);

/// The column names of the CSV view, in order; the JSON records use the same names.
inline constexpr std::string_view CatColumns[] = {"index", "name",       "nickname",  "type",
                                                  "kind",  "picture",    "intensity", "time",
                                                  "story", "comfortLog", "deleted",   "comforted"};

} // namespace backup

} // namespace purrnal
