/*
 * Compares a stored journal with the counts, dates and links that its own records imply, and mends
 * what differs. One read-only walk gathers both the report lines and the lists of what to fix, so
 * the check and the repair work from the same findings. The check returns just the lines; the
 * repair walks again, stops before any write if a record itself is damaged, and otherwise makes
 * its changes in one batch. The order of the repair matters: records and counters are put right
 * first, and the screen slots are rewritten from the records last.
 */
#include "journal/JournalCheck.h"

#include "journal/CatJournal.h"
#include "journal/CatType.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <map>

namespace purrnal {

namespace {

using Field = CatJournal::Field;
using Kind = KeyValueStore::Kind;

// A short, one-line picture of a stored value for a report.
std::string shown(const KeyValueStore& store, std::string_view key) {
    switch (store.kind(key)) {
    case Kind::Missing:
        return "missing";
    case Kind::Int:
        return std::to_string(store.getInt(key));
    case Kind::Text: {
        // Cut to 40 bytes, with newlines turned into spaces, so that a long log still fits on one
        // report line.
        std::string text(store.getString(key).substr(0, 40));
        std::replace(text.begin(), text.end(), '\n', ' ');
        return "\"" + text + "\"";
    }
    }
    return "";
}

// What the records say about one calendar day, held against the day's stored count and log.
struct DayTally {
    int records = 0;
    // The records of the day, in journal order, for lines missing from its log.
    std::vector<int> indices;
};

// Everything the check finds and the repair mends, from one walk over what the store really holds.
struct Survey {
    // An empty list means there is nothing to mend, and the repair then returns without opening a
    // batch.
    std::vector<std::string> problems;
    // Damage in the records themselves, which the repair must not touch.
    std::vector<std::string> unmendable;
    int records = 0;
    int happy = 0, deleted = 0, deletedHappy = 0;
    // Keyed by dayPrefix() text, so iteration follows text order: "2024-10-1" comes before
    // "2024-3-5".
    std::map<std::string, DayTally> days;
    // Record times in journal order (nullopt for one that does not parse).
    std::vector<std::optional<DateTime>> times;
    // This list and the two below hold record indices; the repair computes the new values itself.
    std::vector<int> levelsOutOfRange;
    std::vector<int> badChangeTimes;
    std::vector<int> changeLevelsOutOfRange;
    bool recordCountBad = false;
    // One bad slot is enough to set this, and the repair then rewrites the whole slot list.
    bool slotsBad = false;
    // The slots walked, and whether each still links to a record.
    std::vector<std::pair<int, bool>> slots;
    std::vector<std::string> droppedSlots;
    // Runs parallel to kCounters.
    bool countersBad[3] = {false, false, false};
    // Covers SaveDays and SaveTime together, since the repair derives both from the same pass over
    // the record times.
    bool daysBad = false;
    std::vector<std::string> dayCountsBad;
    std::vector<std::string> dayLogsShort;
};

// The order is a contract: countersBad and both arrays named expected (here and in the repair) are
// matched to it by position.
constexpr std::string_view kCounters[] = {CatJournal::HappyCountKey, CatJournal::DeletedCountKey,
                                          CatJournal::DeletedHappyCountKey};

// Only reads the store. The tallies come from the records, never from a stored count, so a damaged
// count cannot stretch or shorten the record walk.
Survey survey(const KeyValueStore& store) {
    Survey s;
    // The walk reads every record and slot: one range read each, and absent keys cost nothing.
    store.preload("AllCat");
    // A separate read, because slot keys such as "CatName3" do not start with "AllCat".
    store.preload("Cat");
    auto report = [&](std::string line) { s.problems.push_back(std::move(line)); };
    // Files the line twice: as a problem for the report and as a reason for the repair to refuse.
    auto damaged = [&](std::string line) {
        s.unmendable.push_back(line);
        report(std::move(line));
    };
    auto key = CatJournal::key;
    const std::string recordCountKey(CatJournal::RecordCountKey), slotCountKey(CatJournal::SlotCountKey);

    // This is the highest stored index plus one, not a tally of records: with records 0 and 2
    // alone it is 3, and record 1 is then reported as lacking all its fields.
    s.records = CatJournal::storedRecords(store);
    const int records = s.records;

    const Kind countKind = store.kind(recordCountKey);
    const int count = store.getInt(recordCountKey);
    if (countKind == Kind::Text) {
        report(recordCountKey + " holds " + shown(store, recordCountKey) +
               ", not a whole number; the records stop at " + std::to_string(records));
        s.recordCountBad = true;
    } else if (count < 0) {
        report(recordCountKey + " is " + std::to_string(count) + ", a negative count; the records stop at " +
               std::to_string(records));
        s.recordCountBad = true;
    } else if (count > records) {
        report(recordCountKey + " is " + std::to_string(count) + " but the records stop at " +
               std::to_string(records));
        s.recordCountBad = true;
    } else if (count < records) {
        // The count doubles as the index of the next entry. With a count of 8 and records up to
        // index 9, the line names 8, the first index the count leaves out.
        report("a record stands at " + std::to_string(count) + ", past " + recordCountKey +
               " (the records stop at " + std::to_string(records) + ")");
        s.recordCountBad = true;
    }

    for (int j = 0; j < records; ++j) {
        const std::string record = "record " + std::to_string(j);
        for (const auto& field : CatJournal::Fields) {
            const std::string k = key(field.record, j);
            const Kind kind = store.kind(k);
            if (kind == Kind::Missing)
                damaged(record + " has no " + k);
            else if ((kind == Kind::Int) != field.isInt)
                damaged(record + ": " + k + " holds " + shown(store, k) + ", not " +
                        (field.isInt ? "a whole number" : "text"));
        }
        std::string_view type = store.getString(CatJournal::recordKey(Field::Type, j));
        const std::string levelKey = CatJournal::recordKey(Field::Level, j);
        const int level = store.getInt(levelKey);
        // The kind test keeps a missing or text level out of the clamp list; the field loop has
        // already reported that as damage.
        if (store.kind(levelKey) == Kind::Int && (level < 1 || level > 5)) {
            report(record + " has level " + std::to_string(level) + ", outside 1..5");
            s.levelsOutOfRange.push_back(j);
        }
        // Deleted records are counted here too; their number is kept apart in the deletion
        // counters.
        s.happy += countsAsHappy(type);
        // The deletion tally uses a wider test than the happy one: a deleted "FestivalCat" raises
        // deletedHappy although it never raised happy.
        if (store.getInt(key(CatJournal::DeletedPrefix, j)) == 1) {
            ++s.deleted;
            s.deletedHappy += !isNegativeType(type);
        }
        const std::string timeKey = CatJournal::recordKey(Field::Time, j);
        std::optional<DateTime> time = parseStoredText(store.getString(timeKey));
        // Pushed for unreadable times as well, so that times[j] always belongs to record j; the
        // log repair indexes it that way.
        s.times.push_back(time);
        if (!time) {
            // A missing or integer time was already reported by the field loop, so only text that
            // fails to parse is added here.
            if (store.kind(timeKey) == Kind::Text)
                damaged(record + " has an unreadable " + timeKey + " " + shown(store, timeKey));
        } else {
            DayTally& day = s.days[CatJournal::dayPrefix(*time)];
            ++day.records;
            day.indices.push_back(j);
        }
        const std::string changeKey = key(CatJournal::ChangeTimePrefix, j);
        const Kind changeKind = store.kind(changeKey);
        const std::string_view changed = store.getString(changeKey);
        // An empty stamp passes as no level change. Otherwise both the date and the hour must be
        // readable.
        if (changeKind == Kind::Int ||
            (!changed.empty() && (!parseStoredDate(changed) || !storedHour(changed)))) {
            report(record + " has an unreadable " + changeKey + " " + shown(store, changeKey));
            s.badChangeTimes.push_back(j);
        } else if (!changed.empty()) {
            const std::string changeLevelKey = key(CatJournal::ChangeLevelPrefix, j);
            // Looked at only beside a readable stamp. Zero is allowed here, unlike in a record's
            // own level, because a change to 0 ends the cat's life on the home screen.
            const int changeLevel = store.getInt(changeLevelKey);
            if (store.kind(changeLevelKey) != Kind::Int || changeLevel < 0 || changeLevel > 5) {
                report(record + " has " + changeLevelKey + " " + shown(store, changeLevelKey) +
                       ", outside 0..5");
                s.changeLevelsOutOfRange.push_back(j);
            }
        }
    }

    const int expected[] = {s.happy, s.deleted, s.deletedHappy};
    for (size_t i = 0; i < std::size(kCounters); ++i) {
        const std::string counter(kCounters[i]);
        if (store.kind(counter) == Kind::Text || store.getInt(counter) != expected[i]) {
            report(counter + " is " + shown(store, counter) + " but the records give " +
                   std::to_string(expected[i]));
            s.countersBad[i] = true;
        }
    }
    const std::string daysKey(CatJournal::SaveDaysKey), saveTimeKey(CatJournal::SaveTimeKey);
    const int savedDays = store.getInt(daysKey);
    // Only a range is checked. Counted days lie at least 24 hours apart, so they can be fewer than
    // the calendar days: entries at 20:00 and at 08:00 the next morning fall on two days but count
    // once.
    if (store.kind(daysKey) == Kind::Text ||
        (records > 0 && (savedDays < 1 || savedDays > static_cast<int>(s.days.size())))) {
        report(daysKey + " is " + shown(store, daysKey) + " but the records fall on " +
               std::to_string(s.days.size()) + " day(s)");
        s.daysBad = true;
    }
    const std::string_view saveTime = store.getString(saveTimeKey);
    if (store.kind(saveTimeKey) == Kind::Int || (!saveTime.empty() && !parseStoredText(saveTime))) {
        report(saveTimeKey + " holds " + shown(store, saveTimeKey) + ", not a readable date-time");
        s.daysBad = true;
    }

    // The slots: the count against the slots that exist, then each slot the restore would walk.
    const int storedSlots = CatJournal::storedSlots(store);
    // Unlike the record count, a slot count below the stored slots is no problem.
    const Kind slotKind = store.kind(slotCountKey);
    const int slotCount = store.getInt(slotCountKey);
    if (slotKind == Kind::Text) {
        report(slotCountKey + " holds " + shown(store, slotCountKey) +
               ", not a whole number; the screen slots stop at " + std::to_string(storedSlots));
        s.slotsBad = true;
    } else if (slotCount < 0) {
        report(slotCountKey + " is " + std::to_string(slotCount) + ", a negative count");
        s.slotsBad = true;
    } else if (slotCount > storedSlots) {
        report(slotCountKey + " is " + std::to_string(slotCount) + " but the screen slots stop at " +
               std::to_string(storedSlots));
        s.slotsBad = true;
    }
    // A damaged count walks every slot that exists, as the repair keeps them.
    const int walked = s.slotsBad ? storedSlots : std::min(slotCount, storedSlots);
    // With a sound count of 3 and 5 stored slots, only slots 0 to 2 are walked, and only those can
    // be kept by a rewrite.
    for (int n = 0; n < walked; ++n) {
        const std::string slot = "slot " + std::to_string(n);
        const std::string indexKey = key(CatJournal::SlotIndexPrefix, n);
        const int j = store.getInt(indexKey);
        // The kind is tested as well, so that a missing or text link is not accepted on the number
        // getInt() returns for it.
        const bool linked = store.kind(indexKey) == Kind::Int && j >= 0 && j < records;
        s.slots.emplace_back(j, linked);
        if (!linked) {
            const std::string line =
                slot + " links to record " + shown(store, indexKey) + ", outside the journal";
            report(line);
            s.droppedSlots.push_back(line);
            s.slotsBad = true;
            // The checks below compare the slot with record j, which does not exist for a broken
            // link.
            continue;
        }
        const std::string timeKey = CatJournal::slotKey(Field::Time, n);
        const std::string_view time = store.getString(timeKey);
        if (!parseStoredDate(time) || !storedHour(time)) {
            report(slot + " has an unreadable " + timeKey + " " + shown(store, timeKey));
            s.slotsBad = true;
        }
        const std::string levelKey = CatJournal::slotKey(Field::Level, n);
        const int level = store.getInt(levelKey);
        if (store.kind(levelKey) != Kind::Int || level < 1 || level > 5) {
            report(slot + " has " + levelKey + " " + shown(store, levelKey) + ", outside 1..5");
            s.slotsBad = true;
        }
        for (Field field : {Field::Name, Field::Type, Field::Sprite}) {
            const std::string slotKey = CatJournal::slotKey(field, n),
                              recordKey = CatJournal::recordKey(field, j);
            // Comparing kind, text and number covers text and integer fields with one test. The
            // first mismatch ends the loop, so a slot gets at most one such line.
            if (store.kind(slotKey) != store.kind(recordKey) ||
                store.getString(slotKey) != store.getString(recordKey) ||
                store.getInt(slotKey) != store.getInt(recordKey)) {
                report(slot + " does not match record " + std::to_string(j));
                s.slotsBad = true;
                break;
            }
        }
    }

    for (const auto& [day, tally] : s.days) {
        const std::string countKey = day + std::string(CatJournal::DayCountSuffix);
        if (store.kind(countKey) != Kind::Int || store.getInt(countKey) != tally.records) {
            report(countKey + " is " + shown(store, countKey) + " but " + std::to_string(tally.records) +
                   " record(s) fall on that day");
            s.dayCountsBad.push_back(day);
        }
        std::string_view log = store.getString(day + std::string(CatJournal::DayLogSuffix));
        // Counts newlines, so a last line without one does not count. Extra lines are accepted: 3
        // records with 4 lines pass, with 2 they do not.
        if (std::count(log.begin(), log.end(), '\n') < tally.records) {
            report(day + std::string(CatJournal::DayLogSuffix) + " has fewer lines than the " +
                   std::to_string(tally.records) + " record(s) of that day");
            s.dayLogsShort.push_back(day);
        }
    }
    return s;
}

} // namespace

std::vector<std::string> checkJournal(const KeyValueStore& store) {
    return survey(store).problems;
}

namespace {

// Quotes the first damage and counts the rest: three damaged fields give the first line followed
// by ", and 2 more".
std::string refusalOf(const Survey& s) {
    if (s.unmendable.empty())
        return "";
    return "the records themselves are damaged (" + s.unmendable.front() +
           (s.unmendable.size() > 1 ? ", and " + std::to_string(s.unmendable.size() - 1) + " more" : "") +
           "), and the repair changes no record";
}

} // namespace

std::string journalRepairRefusal(const KeyValueStore& store) {
    return refusalOf(survey(store));
}

JournalRepair repairJournal(KeyValueStore& store, const LocaleTexts& texts) {
    Survey s = survey(store);
    JournalRepair repair;
    repair.refusal = refusalOf(s);
    // Both early returns come before the batch opens, so a refused journal has seen no write.
    if (s.problems.empty() || !repair.refusal.empty())
        return repair;
    // Lives until the function returns, so every write below, the slot rewrite included, falls
    // inside it.
    auto batch = store.batch();
    auto setInt = [&](const std::string& key, int value) {
        // A value that is already right is neither written nor listed, so callers may set both of
        // a pair when only one is bad.
        if (store.kind(key) == Kind::Int && store.getInt(key) == value)
            return;
        repair.changes.push_back(key + ": " + shown(store, key) + " → " + std::to_string(value));
        store.setInt(key, value);
    };
    auto setString = [&](const std::string& key, const std::string& value) {
        if (store.kind(key) == Kind::Text && store.getString(key) == value)
            return;
        // The old value must be pictured before the write; the new one is read back afterwards so
        // that it gets the same shortening.
        const std::string before = shown(store, key);
        store.setString(key, value);
        repair.changes.push_back(key + ": " + before + " → " + shown(store, key));
    };
    auto key = CatJournal::key;

    for (int j : s.levelsOutOfRange) {
        const std::string levelKey = CatJournal::recordKey(Field::Level, j);
        // Takes the nearest allowed level: 9 becomes 5, and 0 or -2 becomes 1.
        setInt(levelKey, std::clamp(store.getInt(levelKey), 1, 5));
    }
    // The lost moment cannot be recovered, so the stamp is emptied, which the survey accepts as no
    // change.
    for (int j : s.badChangeTimes)
        setString(key(CatJournal::ChangeTimePrefix, j), "");
    for (int j : s.changeLevelsOutOfRange) {
        const std::string changeLevelKey = key(CatJournal::ChangeLevelPrefix, j);
        setInt(changeLevelKey, std::clamp(store.getInt(changeLevelKey), 0, 5));
    }
    if (s.recordCountBad)
        setInt(std::string(CatJournal::RecordCountKey), s.records);
    const int expected[] = {s.happy, s.deleted, s.deletedHappy};
    for (size_t i = 0; i < std::size(kCounters); ++i) {
        if (s.countersBad[i])
            setInt(std::string(kCounters[i]), expected[i]);
    }
    if (s.daysBad) {
        // The recording days as the appends counted them: a day counts when it starts 24 hours or more
        // after the last counted one.
        int days = 0;
        std::optional<DateTime> last;
        // Each time is measured from the last counted one, not from the record before it. Entries
        // on 5 March at 20:00, 6 March at 19:00 and 6 March at 21:00 give 2 days: the second is 23
        // hours after the first, the third 25.
        for (const std::optional<DateTime>& time : s.times) {
            if (time && (!last || wholeDaysBetween(*last, *time) >= 1)) {
                last = time;
                ++days;
            }
        }
        setInt(std::string(CatJournal::SaveDaysKey), days);
        setString(std::string(CatJournal::SaveTimeKey), last ? toStoredText(*last) : "");
    }
    for (const std::string& day : s.dayCountsBad)
        setInt(day + std::string(CatJournal::DayCountSuffix), s.days[day].records);
    for (const std::string& day : s.dayLogsShort) {
        const std::string logKey = day + std::string(CatJournal::DayLogSuffix);
        std::string log(store.getString(logKey));
        // Closes an unfinished last line, so that it is counted below and the next entry does not
        // run into it.
        if (!log.empty() && log.back() != '\n')
            log += '\n';
        const DayTally& tally = s.days[day];
        // Counted after the newline was added: 3 records with two full lines and one unfinished
        // give 3, and nothing more is appended. With 5 records and 3 lines, the entries at
        // positions 3 and 4 of the tally are written.
        const auto lines = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
        // The log lacks lines for the day's last records: they are written as the append writes them.
        for (size_t i = std::min(lines, tally.indices.size()); i < tally.indices.size(); ++i) {
            const int j = tally.indices[i];
            // The time is present here, because only records whose time parsed enter a day's
            // tally.
            log += texts.longTime(*s.times[static_cast<size_t>(j)]) + " 获得 " +
                   std::string(store.getString(CatJournal::recordKey(Field::Name, j))) + "\n";
        }
        setString(logKey, log);
    }
    if (s.slotsBad) {
        for (const std::string& line : s.droppedSlots)
            repair.changes.push_back("dropped " + line);
        std::vector<int> kept;
        // Keeps the surviving links in slot order, so the cats stay in the same sequence on
        // screen.
        for (const auto& [j, linked] : s.slots) {
            if (linked)
                kept.push_back(j);
        }
        // Taken before compact(), which replaces the count.
        const std::string before = shown(store, CatJournal::SlotCountKey);
        // Comes after the level repairs, so that the slots are rebuilt from records already
        // brought into range.
        CatJournal(store, texts).compact(kept);
        repair.changes.push_back("rewrote the " + std::to_string(kept.size()) +
                                 " screen slot(s) from their records (" +
                                 std::string(CatJournal::SlotCountKey) + ": " + before + " → " +
                                 std::to_string(kept.size()) + ")");
    }
    return repair;
}

} // namespace purrnal
