#include "journal/JournalCheck.h"

#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "platform/dates/DateTimeText.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <map>

namespace purrnal {

namespace {

const char* const kRecordStrings[] = {"AllCatName", "AllCatNickName", "AllCatType", "AllCatThink",
                                      "AllCatTime"};
const char* const kRecordInts[] = {"AllCatNickLevel", "AllCatSprite"};

} // namespace

std::vector<std::string> checkJournal(const KeyValueStore& store) {
    // The check walks the whole journal: one range read each for the records and the slots.
    store.preload("AllCat");
    store.preload("Cat");
    std::vector<std::string> problems;
    auto report = [&](std::string line) { problems.push_back(std::move(line)); };
    auto key = CatJournal::key;

    const int records = store.getInt("AllCatNumber");
    const int slots = store.getInt("NowCatNumber");
    if (records < 0)
        report("AllCatNumber is negative (" + std::to_string(records) + ")");
    if (slots < 0)
        report("NowCatNumber is negative (" + std::to_string(slots) + ")");
    if (store.hasKey(key("AllCatType", std::max(records, 0))))
        report("a record stands at " + std::to_string(records) + ", past AllCatNumber");

    int happy = 0, deleted = 0, deletedHappy = 0;
    std::map<std::string, int> perDay;
    for (int j = 0; j < records; ++j) {
        for (const char* prefix : kRecordStrings) {
            if (!store.hasKey(key(prefix, j)))
                report("record " + std::to_string(j) + " has no " + key(prefix, j));
        }
        for (const char* prefix : kRecordInts) {
            if (!store.hasKey(key(prefix, j)))
                report("record " + std::to_string(j) + " has no " + key(prefix, j));
        }
        std::string_view type = store.getString(key("AllCatType", j));
        const int level = store.getInt(key("AllCatNickLevel", j));
        if (level < 1 || level > 5)
            report("record " + std::to_string(j) + " has level " + std::to_string(level) + ", outside 1..5");
        happy += countsAsHappy(type);
        if (store.getInt(key("AllCatDelete", j)) == 1) {
            ++deleted;
            deletedHappy += !isNegativeType(type);
        }
        std::optional<DateTime> time = parseStoredText(store.getString(key("AllCatTime", j)));
        if (!time)
            report("record " + std::to_string(j) + " has an unreadable AllCatTime \"" +
                   std::string(store.getString(key("AllCatTime", j))) + "\"");
        else
            ++perDay[CatJournal::dayPrefix(*time)];
    }
    auto compare = [&](const char* counter, int expected) {
        if (store.getInt(counter) != expected)
            report(std::string(counter) + " is " + std::to_string(store.getInt(counter)) +
                   " but the records give " + std::to_string(expected));
    };
    compare("SaveHappyCat", happy);
    compare("DlelteCatNumber", deleted);
    compare("DlelteHappyCatNumber", deletedHappy);
    const int days = store.getInt("SaveDays");
    if (records > 0 && (days < 1 || days > static_cast<int>(perDay.size())))
        report("SaveDays is " + std::to_string(days) + " but the records fall on " +
               std::to_string(perDay.size()) + " day(s)");

    for (int n = 0; n < slots; ++n) {
        const int j = store.getInt(key("CatIndex", n));
        if (!store.hasKey(key("CatIndex", n)) || j < 0 || j >= records) {
            report("slot " + std::to_string(n) + " links to record " + std::to_string(j) +
                   ", outside the journal");
            continue;
        }
        if (store.getString(key("CatName", n)) != store.getString(key("AllCatName", j)) ||
            store.getString(key("CatType", n)) != store.getString(key("AllCatType", j)) ||
            store.getInt(key("CatSprite", n)) != store.getInt(key("AllCatSprite", j)))
            report("slot " + std::to_string(n) + " does not match record " + std::to_string(j));
    }

    for (const auto& [day, count] : perDay) {
        if (store.getInt(day + "number") != count)
            report(day + "number is " + std::to_string(store.getInt(day + "number")) + " but " +
                   std::to_string(count) + " record(s) fall on that day");
        std::string_view log = store.getString(day + "namess");
        if (std::count(log.begin(), log.end(), '\n') < count)
            report(day + "namess has fewer lines than the " + std::to_string(count) +
                   " record(s) of that day");
    }
    return problems;
}

} // namespace purrnal
