/*
 * Reads a backup, checks it, and restores or merges it into a store. Text from readBackupFile()
 * goes to parseBackup(), which sorts the keys and passes them through recordProblem(); the later
 * steps lean on both, because they search the keys by halves and use parsed values without testing
 * them again. importBackup() checks the store's journal, then works inside one batch and checks
 * the journal once more before the batch ends, so a refusal takes back what was written.
 * previewImport() runs that same import on a copy in memory.
 */
#include "backup/BackupImport.h"

#include "activities/ActivityList.h"
#include "art/PictureSets.h"
#include "backup/BackupFormat.h"
#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "journal/JournalCheck.h"
#include "platform/dates/DateTimeText.h"
#include "platform/runtime/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace purrnal {

namespace {

using json = nlohmann::json;
using Field = CatJournal::Field;
using Keys = std::vector<std::pair<std::string, StoreValue>>;

// The prefixes of a record's keys beside its seven fields.
constexpr std::string_view RecordExtras[] = {CatJournal::ComfortLogPrefix, CatJournal::ComfortedPrefix,
                                             CatJournal::ChangeLevelPrefix, CatJournal::ChangeTimePrefix,
                                             CatJournal::DeletedPrefix};
// Totals over the store's own records. A backup's totals would not fit a store that holds other
// cats, so isJournalKey() keeps them out of a merge.
constexpr std::string_view Counters[] = {CatJournal::SlotCountKey,        CatJournal::RecordCountKey,
                                         CatJournal::SaveDaysKey,         CatJournal::SaveTimeKey,
                                         CatJournal::HappyCountKey,       CatJournal::DeletedCountKey,
                                         CatJournal::DeletedHappyCountKey};
// A merge leaves keys with this prefix behind; a restore writes them like the rest.
constexpr std::string_view DraftPrefix = "Draft";

// A refused import: thrown through the batch so that it takes back what it wrote.
struct Refused {};

// The JSON path of a key of the "keys" section.
std::string keyPath(std::string_view key) {
    // A plain key gives a path such as $.keys.AllCatNumber; one that starts with a digit or holds
    // a dash is quoted in brackets, as in $.keys["2024-03-05"]. The casts matter because the
    // character tests are undefined for negative values, which the bytes of Chinese text can have.
    const bool plain = !key.empty() && !std::isdigit(static_cast<unsigned char>(key[0])) &&
                       std::ranges::all_of(key, [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                       });
    if (plain)
        return "$.keys." + std::string(key);
    std::string path = "$.keys[";
    appendJsonString(path, key);
    return path + "]";
}

// The index of a record key (any of its twelve prefixes), or nullopt.
std::optional<int> recordIndexOf(std::string_view key) {
    // The slot prefixes are not tried here: their number is a place on the home screen, not a
    // record, and recordProblem() compares this result with the record count.
    for (const CatJournal::FieldKeys& field : CatJournal::Fields) {
        if (auto j = CatJournal::indexOf(key, field.record))
            return j;
    }
    for (std::string_view prefix : RecordExtras) {
        if (auto j = CatJournal::indexOf(key, prefix))
            return j;
    }
    return std::nullopt;
}

bool isDayKey(std::string_view key) {
    for (std::string_view suffix : {CatJournal::DayCountSuffix, CatJournal::DayLogSuffix}) {
        if (!key.ends_with(suffix))
            continue;
        // What stands before the suffix must be digits with exactly two dashes, as in 2024-03-05.
        // This tests the shape alone, not whether the calendar has such a day.
        const std::string_view day = key.substr(0, key.size() - suffix.size());
        int dashes = 0;
        bool digits = !day.empty();
        for (char c : day) {
            if (c == '-')
                ++dashes;
            else if (!std::isdigit(static_cast<unsigned char>(c)))
                digits = false;
        }
        if (digits && dashes == 2)
            return true;
    }
    return false;
}

// Keys the journal's own rules write: a merge never copies them from a backup.
bool isJournalKey(std::string_view key) {
    if (std::ranges::find(Counters, key) != std::end(Counters) || recordIndexOf(key) || isDayKey(key))
        return true;
    // Slot keys are the journal's too, but their numbers are not record numbers, so
    // recordIndexOf() does not find them.
    for (const CatJournal::FieldKeys& field : CatJournal::Fields) {
        if (CatJournal::indexOf(key, field.slot))
            return true;
    }
    return CatJournal::indexOf(key, CatJournal::SlotIndexPrefix).has_value();
}

// The keys must be sorted by byte order, as parseBackup() leaves them. The result points into the
// vector and holds until the vector changes; null means the key is missing.
const StoreValue* find(const Keys& keys, std::string_view key) {
    auto it = std::lower_bound(keys.begin(), keys.end(), key,
                               [](const auto& entry, std::string_view k) { return entry.first < k; });
    return it != keys.end() && it->first == key ? &it->second : nullptr;
}

// The lookup keeps a reference, so the keys must outlive it.
backup::Lookup lookupIn(const Keys& keys) {
    return [&keys](std::string_view key) -> std::optional<StoreValue> {
        const StoreValue* value = find(keys, key);
        return value ? std::optional<StoreValue>(*value) : std::nullopt;
    };
}

std::string shownValue(const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return std::to_string(*number);
    std::string text;
    // The cut at 40 bytes keeps a long story from filling the one-line error.
    appendJsonString(text, std::get<std::string>(value).substr(0, 40));
    return text;
}

// The pictures of the set a record of `type` draws from; 0 for a type the journal does not know.
int pictureCount(std::string_view type) {
    if (type == CatType::Positive)
        return pictures::PoEmotionCount;
    if (type == CatType::Negative)
        return pictures::NeEmotionCount;
    if (isFestivalType(type))
        return pictures::FestivalCatCount;
    if (type == CatType::Happy)
        return pictures::ActivityCatCount;
    return 0;
}

// The first way the records of `keys` break the journal's rules, or "".
std::string recordProblem(const Keys& keys) {
    // A missing count is taken as 0, which passes only when the backup holds no record key at all.
    const StoreValue* countValue = find(keys, CatJournal::RecordCountKey);
    int count = 0;
    if (countValue) {
        const int* number = std::get_if<int>(countValue);
        if (!number || *number < 0)
            return keyPath(CatJournal::RecordCountKey) + ": " + shownValue(*countValue) +
                   " is not a count of records";
        count = *number;
    }
    // Records past the count are refused rather than dropped: with a count of 3, a key of record 3
    // is one too many, since the records run from 0 to 2.
    for (const auto& [key, value] : keys) {
        if (auto j = recordIndexOf(key); j && *j >= count)
            return keyPath(CatJournal::RecordCountKey) + ": " + std::to_string(count) +
                   " records, but the backup holds " + key;
    }
    // Each record must have its seven fields, each of the right kind. The std::get calls and the
    // dereferenced finds further down depend on this loop having passed first.
    for (int j = 0; j < count; ++j) {
        for (const CatJournal::FieldKeys& field : CatJournal::Fields) {
            const std::string key = CatJournal::key(field.record, j);
            const StoreValue* value = find(keys, key);
            if (!value)
                return keyPath(CatJournal::RecordCountKey) + ": " + std::to_string(count) +
                       " records, but record " + std::to_string(j) + " has no " + key;
            if (std::holds_alternative<int>(*value) != field.isInt)
                return keyPath(key) + ": " + shownValue(*value) + " should be " +
                       (field.isInt ? "a whole number" : "a text");
        }
        const std::string typeKey = CatJournal::recordKey(Field::Type, j);
        const std::string& type = std::get<std::string>(*find(keys, typeKey));
        // The number of pictures is also the test of the type: 0 means the type is unknown.
        const int pictures = pictureCount(type);
        if (pictures == 0)
            return keyPath(typeKey) + ": " + shownValue(type) + " is not a kind of cat";
        const std::string spriteKey = CatJournal::recordKey(Field::Sprite, j);
        const int sprite = std::get<int>(*find(keys, spriteKey));
        // A relieved low-mood festival cat shows the picture before its own.
        const int lowest = type == CatType::FestivalNegative ? 1 : 0;
        // In a set of 10 pictures the range is 0 to 9, or 1 to 9 for a low-mood festival cat,
        // whose picture 0 would have none before it.
        if (sprite < lowest || sprite >= pictures)
            return keyPath(spriteKey) + ": picture " + std::to_string(sprite) + " is outside the " +
                   std::to_string(pictures) + " pictures of " + type;
        const std::string levelKey = CatJournal::recordKey(Field::Level, j);
        if (const int level = std::get<int>(*find(keys, levelKey)); level < 1 || level > 5)
            return keyPath(levelKey) + ": level " + std::to_string(level) + " is outside 1..5";
        const std::string timeKey = CatJournal::recordKey(Field::Time, j);
        // mergeCats() dereferences the parsed time without a test, so a time that cannot be read
        // has to be refused here.
        if (!parseStoredText(std::get<std::string>(*find(keys, timeKey))))
            return keyPath(timeKey) + ": " + shownValue(*find(keys, timeKey)) + " is not a date and time";
        for (std::string_view prefix : RecordExtras) {
            const std::string key = CatJournal::key(prefix, j);
            const StoreValue* value = find(keys, key);
            // Unlike the seven fields, these keys may be missing; what is there must still have
            // the right kind and range.
            if (!value)
                continue;
            const bool text =
                prefix == CatJournal::ComfortLogPrefix || prefix == CatJournal::ChangeTimePrefix;
            if (std::holds_alternative<std::string>(*value) != text)
                return keyPath(key) + ": " + shownValue(*value) + " should be " +
                       (text ? "a text" : "a whole number");
            if (prefix == CatJournal::ChangeTimePrefix) {
                const std::string& stamp = std::get<std::string>(*value);
                // An empty text is accepted as no time of change.
                if (!stamp.empty() && !parseStoredText(stamp))
                    return keyPath(key) + ": " + shownValue(*value) + " is not a date and time";
            }
            if (prefix == CatJournal::ChangeLevelPrefix) {
                // The range starts at 0 here, while the record's own level starts at 1.
                if (const int level = std::get<int>(*value); level < 0 || level > 5)
                    return keyPath(key) + ": level " + std::to_string(level) + " is outside 0..5";
            }
        }
    }
    return {};
}

// What makes two records the same cat: the moment, the name, the type and the picture.
using Identity = std::tuple<std::string, std::string, std::string, int>;

// Used for the store and for the backup alike, so that like is compared with like. Story, nickname
// and level are left out: a cat whose story was edited after the backup is still recognised and
// not added a second time.
Identity identityIn(const backup::Lookup& lookup, int j) {
    auto text = [&](Field field) {
        auto value = lookup(CatJournal::recordKey(field, j));
        auto* s = value ? std::get_if<std::string>(&*value) : nullptr;
        return s ? *s : std::string();
    };
    auto sprite = lookup(CatJournal::recordKey(Field::Sprite, j));
    const int* number = sprite ? std::get_if<int>(&*sprite) : nullptr;
    return {text(Field::Time), text(Field::Name), text(Field::Type), number ? *number : 0};
}

void write(KeyValueStore& store, std::string_view key, const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value))
        store.setInt(key, *number);
    else
        store.setString(key, std::get<std::string>(value));
}

void restore(KeyValueStore& store, const BackupFile& backup, ImportSummary& summary) {
    const backup::Lookup lookup = lookupIn(backup.keys);
    // The figures are taken from the backup before the writing starts. The loop then copies its
    // keys as they stand, counters, slots and drafts included; a key that the store has and the
    // backup lacks is not removed.
    summary.restored = true;
    summary.catsAdded = backup::readableCatCount(lookup);
    summary.activitiesAdded = static_cast<int>(backup::readableActivities(lookup).size());
    for (const auto& [key, value] : backup.keys)
        write(store, key, value);
}

void mergeCats(KeyValueStore& store, const LocaleTexts& texts, const BackupFile& backup, DateTime now,
               ImportSummary& summary) {
    CatJournal journal(store, texts);
    store.preload("AllCat");
    const backup::Lookup storeLookup = [&store](std::string_view key) -> std::optional<StoreValue> {
        // The kind is asked first so that a missing key gives nullopt, not the 0 or empty text it
        // would read as.
        switch (store.kind(key)) {
        case KeyValueStore::Kind::Int:
            return store.getInt(key);
        case KeyValueStore::Kind::Text:
            return std::string(store.getString(key));
        default:
            return std::nullopt;
        }
    };
    // Holds how many cats of each identity the store has, not just whether there is one. If the
    // store has one such cat and the backup two, the first uses up the count and the second is
    // added.
    std::map<Identity, int> present;
    for (int j = 0, count = journal.recordCount(); j < count; ++j)
        ++present[identityIn(storeLookup, j)];

    const backup::Lookup lookup = lookupIn(backup.keys);
    std::vector<std::pair<std::string, int>> fresh; // time, index in the backup
    for (int j = 0, count = backup::readableCatCount(lookup); j < count; ++j) {
        Identity identity = identityIn(lookup, j);
        if (auto it = present.find(identity); it != present.end() && it->second > 0) {
            --it->second;
            ++summary.catsAlreadyThere;
        } else {
            // The backup's index travels with the time because sorting loses the place. The sort
            // is stable, so cats of the same moment keep the backup's order.
            fresh.emplace_back(std::get<0>(identity), j);
        }
    }
    // The stored time text sorts as the moments do.
    std::ranges::stable_sort(fresh, {}, &std::pair<std::string, int>::first);

    // The records now on the home screen; cats that still have days left join them, and the list
    // is what compact() gets.
    std::vector<int> slots;
    for (int n = 0, count = journal.slotCount(); n < count; ++n)
        slots.push_back(journal.slot(n).journalIndex);
    // Noted here and acted on after the loop, so that compact() runs once with the finished list,
    // or not at all when the new cats all keep their places.
    bool droppedSlot = false;
    for (const auto& [time, f] : fresh) {
        const backup::ReadableCat cat = backup::readableCat(lookup, f);
        const CatRecord record{cat.name, cat.nickname, cat.intensity, cat.type, cat.picture, cat.story};
        // The journal hands out a new index. Record 2 of the backup may become record 7 here, so
        // the extra keys below are read with the old number f and written with the new number j.
        const std::optional<int> j = journal.append(record, *parseStoredText(time));
        if (!j)
            throw Refused{};
        for (std::string_view prefix : RecordExtras) {
            // The mark of deletion is not copied; the deletion is done again through
            // journal.remove() below, by the journal's own rules.
            if (prefix == CatJournal::DeletedPrefix)
                continue;
            if (const StoreValue* value = find(backup.keys, CatJournal::key(prefix, f)))
                write(store, CatJournal::key(prefix, *j), *value);
        }
        if (cat.deleted)
            journal.remove(*j);
        const int slot = journal.slotCount() - 1;
        // No remaining level counts the same as 0: the cat stays in the journal but gets no place.
        if (journal.remainingLevel(slot, now).value_or(0) > 0)
            slots.push_back(*j);
        else
            droppedSlot = true;
        ++summary.catsAdded;
    }
    // A cat whose days are over gets no place on the home screen.
    if (droppedSlot)
        journal.compact(slots);
}

void mergeActivities(KeyValueStore& store, const BackupFile& backup, ImportSummary& summary) {
    const backup::Lookup lookup = lookupIn(backup.keys);
    const backup::Lookup storeLookup = [&store](std::string_view key) { return store.peek(key); };
    const std::vector<backup::ReadableActivity> mine = backup::readableActivities(storeLookup);
    const std::vector<backup::ReadableActivity> theirs = backup::readableActivities(lookup);
    // Both tests are needed: a list with a positive count whose first activity has no name also
    // reads as empty, yet it was set up and must not be replaced whole.
    if (mine.empty() && store.getInt(ActivityList::CountKey) <= 0) {
        // The list was never set up here: the backup's list is taken whole.
        for (const auto& [key, value] : backup.keys) {
            if (backup::isActivityKey(key))
                write(store, key, value);
        }
        summary.activitiesAdded = static_cast<int>(theirs.size());
        return;
    }
    // Starts with the store's names and grows with each activity taken over, so a name that comes
    // twice in the backup is added once.
    std::set<std::string> names;
    for (const backup::ReadableActivity& activity : mine)
        names.insert(activity.name);
    // New activities follow the last readable one. With 12 in the store the first goes to index 12
    // and the count becomes 13.
    int n = static_cast<int>(mine.size());
    for (const backup::ReadableActivity& activity : theirs) {
        // Activities that are not custom are passed over before their name is noted, so one of
        // them cannot keep out a custom activity of the same name.
        if (!activity.custom || !names.insert(activity.name).second)
            continue;
        const std::vector<std::string> from = backup::activityKeys(activity.index);
        const std::vector<std::string> to = backup::activityKeys(n);
        for (size_t i = 0; i < from.size(); ++i) {
            // A key that the backup lacks is skipped, not written as 0 or an empty text.
            if (const StoreValue* value = find(backup.keys, from[i]))
                write(store, to[i], *value);
        }
        store.setInt(ActivityList::CountKey, ++n);
        ++summary.activitiesAdded;
    }
}

void merge(KeyValueStore& store, const LocaleTexts& texts, const BackupFile& backup, DateTime now,
           ImportSummary& summary) {
    // Cats and activities come first because they get new numbers. Filling in their keys as they
    // stand would be wrong: record 4 of the backup may be another cat than record 4 here.
    mergeCats(store, texts, backup, now, summary);
    mergeActivities(store, backup, summary);
    // Settings and the panels' memories stay the store's own; the backup only fills what is missing.
    for (const auto& [key, value] : backup.keys) {
        if (isJournalKey(key) || backup::isActivityKey(key) || key.starts_with(DraftPrefix) ||
            store.hasKey(key))
            continue;
        write(store, key, value);
        ++summary.keysAdded;
    }
}

std::string withoutLibraryTag(const char* what) {
    std::string text = what;
    if (text.starts_with('[')) {
        if (size_t end = text.find("] "); end != std::string::npos)
            text.erase(0, end + 2);
    }
    return text;
}

} // namespace

std::string ImportSummary::describe() const {
    // This case is told first, so a restore that counts no cats is still described as a restore.
    if (restored)
        return "restore " + std::to_string(catsAdded) + " cat(s) and " + std::to_string(activitiesAdded) +
               " activities into a store without a journal";
    if (nothing())
        return "add nothing: the store already holds all " + std::to_string(catsAlreadyThere) +
               " cat(s) of the backup";
    return "add " + std::to_string(catsAdded) + " cat(s) (" + std::to_string(catsAlreadyThere) +
           " already there), " + std::to_string(activitiesAdded) + " custom activities and " +
           std::to_string(keysAdded) + " setting(s) the store lacks; keep the store's own settings";
}

std::optional<BackupFile> parseBackup(std::string_view text, std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& failure) {
        error = "$: not a whole JSON document (" + withoutLibraryTag(failure.what()) + ")";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "$: a backup is a JSON object, not " + std::string(document.type_name());
        return std::nullopt;
    }
    // The format is tested before the version, so a foreign JSON file is told that it is no
    // backup, not that its version is wrong.
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() ||
        format->get<std::string>() != backup::FormatName) {
        error = "$.format: not a Purrnal backup (the format should be \"" + std::string(backup::FormatName) +
                "\")";
        return std::nullopt;
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || version->get<long long>() < 1) {
        error = "$.version: missing or not a version number";
        return std::nullopt;
    }
    if (version->get<long long>() > backup::FormatVersion) {
        error = "$.version: version " + version->dump() + " is newer than this program reads (" +
                std::to_string(backup::FormatVersion) + "); update Purrnal to import it";
        return std::nullopt;
    }
    BackupFile backup;
    // The moment of export is optional: when it is missing or not a text, the import goes on
    // without it.
    if (const auto exported = document.find("exported"); exported != document.end() && exported->is_string())
        backup.exported = exported->get<std::string>();
    const auto keys = document.find("keys");
    if (keys == document.end() || !keys->is_object()) {
        error = "$.keys: missing, or not an object of keys and values";
        return std::nullopt;
    }
    backup.keys.reserve(keys->size());
    for (const auto& [key, value] : keys->items()) {
        // Numbers must fit an int. The separate test for unsigned ones is needed because
        // 18446744073709551615 read as a long long becomes -1 and would pass both limits. A number
        // written with a fraction, even 3.0, is refused.
        if (value.is_string()) {
            backup.keys.emplace_back(key, value.get<std::string>());
        } else if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
                   (value.is_number_unsigned() ? value.get<unsigned long long>() <= INT_MAX
                                               : value.get<long long>() <= INT_MAX)) {
            backup.keys.emplace_back(key, value.get<int>());
        } else {
            error = keyPath(key) + ": " + value.dump().substr(0, 40) +
                    " is neither a whole number of the store nor a text";
            return std::nullopt;
        }
    }
    // The library keeps an object's keys in std::string order, which is the store's byte order; a sort
    // makes the lookups independent of that.
    std::ranges::sort(backup.keys, {}, &std::pair<std::string, StoreValue>::first);
    // This has to follow the sort, since the checks find their keys by binary search.
    if (std::string problem = recordProblem(backup.keys); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    return backup;
}

std::optional<BackupFile> readBackupFile(const std::string& path, std::string& error) {
    struct stat info {};
    // A folder or a device is turned away here, before it is opened.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot read " + path + ": there is no such file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > backup::MaxFileBytes) {
        // The shift by 20 gives whole megabytes rounded down, so 70000000 bytes show as 66 MB. A
        // file of exactly the limit is still read.
        error = path + " is " + std::to_string(info.st_size >> 20) + " MB, more than a backup can be (" +
                std::to_string(backup::MaxFileBytes >> 20) + " MB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // Streaming an empty file sets the fail bit, so such a file is reported here and does not
    // reach the parser.
    if (!in || !(text << in.rdbuf())) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto backup = parseBackup(text.view(), error);
    if (!backup)
        error = path + ": " + error;
    return backup;
}

std::optional<ImportSummary> importBackup(KeyValueStore& store, const LocaleTexts& texts,
                                          const BackupFile& backup, DateTime now, std::string& error) {
    // Old damage has to be ruled out first; otherwise the check after the import would blame the
    // backup for it.
    if (std::vector<std::string> problems = checkJournal(store); !problems.empty()) {
        error =
            "the journal in the store needs mending first (" + problems.front() + "); --repair-store does it";
        return std::nullopt;
    }
    ImportSummary summary;
    // Made outside the try block because the handler asks it why a cat could not be appended.
    CatJournal journal(store, texts);
    try {
        // The batch lives inside the try block, so it has already been undone when the handler
        // runs.
        auto batch = store.batch();
        // The count alone is not enough for a restore, which overwrites keys: the store must also
        // hold no stored records.
        if (journal.recordCount() == 0 && CatJournal::storedRecords(store) == 0)
            restore(store, backup, summary);
        else
            merge(store, texts, backup, now, summary);
        // This check runs while the batch is still open, so a refusal can take the whole import
        // back.
        if (std::vector<std::string> problems = checkJournal(store); !problems.empty()) {
            error = "the import would break the journal (" + problems.front() + "); nothing was imported";
            throw Refused{};
        }
    } catch (const Refused&) {
        // A text set before the throw is kept; an empty one means that append() refused a cat. The
        // caller must therefore pass in an empty error.
        if (error.empty())
            error = "the journal cannot take the backup's cats (" + journal.appendProblem() +
                    "); nothing was imported";
        return std::nullopt;
    }
    return summary;
}

std::optional<ImportSummary> previewImport(const KeyValueStore& store, const LocaleTexts& texts,
                                           const BackupFile& backup, DateTime now, std::string& error) {
    // The import is tried on a copy in memory, so the real store is only read.
    auto copy = KeyValueStore::open(":memory:", error);
    if (!copy)
        return std::nullopt;
    {
        // The block ends this batch before importBackup() opens its own on the same copy.
        auto batch = copy->batch();
        for (const auto& [key, value] : store.entries())
            write(*copy, key, value);
    }
    // Running the real import gives the same figures and refusals as importing into this store at
    // the same moment.
    return importBackup(*copy, texts, backup, now, error);
}

} // namespace purrnal
