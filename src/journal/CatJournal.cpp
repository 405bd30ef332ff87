/*
 * Keeps the cat journal in a key-value store, under keys made of a prefix and an index. Each
 * appended cat is written twice: as a lasting record j, and as a screen slot n that also stores j
 * to lead back to its record. Compaction later rebuilds the slots from chosen records. Comfort,
 * level changes and deletion are kept under the record's index, so they hold whatever slot the cat
 * is in. The counters are checked against the stored keys before an append relies on them.
 */
#include "journal/CatJournal.h"

#include "journal/CatType.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace purrnal {

// The reverse of key: everything after the prefix must be a number that fits an int. With the
// prefix "Cat", "Cat12" gives 12, while "Cat", "Cat07" and "Cat1x" give nothing.
std::optional<int> CatJournal::indexOf(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix) || key.size() == prefix.size())
        return std::nullopt;
    const std::string_view digits = key.substr(prefix.size());
    if (digits.size() > 1 && digits[0] == '0')
        return std::nullopt;
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return std::nullopt;
    return index;
}

int CatJournal::storedRecords(const KeyValueStore& store) {
    // Every record prefix starts with "AllCat", so one range holds them all.
    int stored = 0;
    for (const std::string& k : store.keysStartingWith("AllCat")) {
        for (const FieldKeys& field : Fields) {
            // The result is the highest index plus one, not a number of keys: records 0 and 4
            // alone give 5.
            if (std::optional<int> j = indexOf(k, field.record))
                stored = std::max(stored, *j + 1);
        }
    }
    return stored;
}

int CatJournal::storedSlots(const KeyValueStore& store) {
    int stored = 0;
    for (const std::string& k : store.keysStartingWith(SlotIndexPrefix)) {
        if (std::optional<int> n = indexOf(k, SlotIndexPrefix))
            stored = std::max(stored, *n + 1);
    }
    return stored;
}

std::string CatJournal::key(std::string_view prefix, int index) {
    std::string k(prefix);
    k += std::to_string(index);
    return k;
}

// Month and day carry no leading zero; padding them would start new keys beside those already
// stored for the same day.
std::string CatJournal::dayPrefix(DateTime moment) {
    return std::to_string(moment.year()) + "-" + std::to_string(moment.month()) + "-" +
           std::to_string(moment.day());
}

std::optional<int> CatJournal::append(const CatRecord& record, DateTime now) {
    auto batch = m_store.batch();
    // Writing at a damaged counter could overwrite an existing cat, so nothing is stored unless
    // both counters agree with the keys.
    if (!appendProblem().empty())
        return std::nullopt;
    const std::string stamp = toStoredText(now);
    const int n = m_store.getInt(SlotCountKey);
    const int j = m_store.getInt(RecordCountKey);
    for (const FieldKeys& field : Fields) {
        for (const std::string& k : {key(field.slot, n), key(field.record, j)}) {
            switch (field.field) {
            case Field::Name:
                m_store.setString(k, record.name);
                break;
            case Field::Nickname:
                m_store.setString(k, record.nickname);
                break;
            case Field::Level:
                m_store.setInt(k, record.level);
                break;
            case Field::Type:
                m_store.setString(k, record.type);
                break;
            case Field::Sprite:
                m_store.setInt(k, record.sprite);
                break;
            case Field::Think:
                m_store.setString(k, record.think);
                break;
            case Field::Time:
                m_store.setString(k, stamp);
                break;
            }
        }
    }
    m_store.setInt(key(SlotIndexPrefix, n), j);
    m_store.setInt(RecordCountKey, j + 1);

    const std::string day = dayPrefix(now);
    const std::string dayCount = day + std::string(DayCountSuffix);
    const std::string dayLog = day + std::string(DayLogSuffix);
    m_store.setInt(dayCount, m_store.getInt(dayCount) + 1);
    m_store.setString(dayLog, std::string(m_store.getString(dayLog)) + m_texts.longTime(now) + " 获得 " +
                                  record.name + "\n");

    // A clock set back before the last counted day gives a negative difference and counts nothing.
    std::string_view saveTime = m_store.getString(SaveTimeKey);
    std::optional<DateTime> lastDay = parseStoredText(saveTime);
    // A missing or unreadable stamp, or one at least a whole day old, counts a new day and becomes
    // the new reference; further cats before then leave both values alone.
    if (saveTime.empty() || !lastDay || wholeDaysBetween(*lastDay, now) >= 1) {
        m_store.setString(SaveTimeKey, stamp);
        m_store.setInt(SaveDaysKey, m_store.getInt(SaveDaysKey) + 1);
    }
    if (countsAsHappy(record.type))
        m_store.setInt(HappyCountKey, m_store.getInt(HappyCountKey) + 1);
    m_store.setInt(SlotCountKey, n + 1);
    return j;
}

std::string CatJournal::counterProblem(std::string_view counter, bool records) const {
    const std::string name(counter);
    if (m_store.kind(counter) == KeyValueStore::Kind::Text)
        return name + " holds the text \"" + std::string(m_store.getString(counter).substr(0, 40)) +
               "\", not a whole number";
    const int count = m_store.getInt(counter);
    if (count < 0)
        return name + " is " + std::to_string(count) + ", a negative count";
    if (count == INT_MAX)
        return name + " is " + std::to_string(count) + ", too large to count one more";
    auto present = [&](int i) { return records ? hasRecord(i) : hasSlot(i); };
    // The next record goes to index count, so with a count of 3, record 3 must be free and record
    // 2 must exist. Slots skip the first test because compact can lower their count and leaves the
    // old slot keys behind, to be overwritten later.
    if (records && present(count))
        return name + " is " + std::to_string(count) + " but record " + std::to_string(count) +
               " already exists";
    if (count > 0 && !present(count - 1))
        return name + " is " + std::to_string(count) + " but the " + (records ? "records" : "screen slots") +
               " stop at " + std::to_string(records ? recordCount() : slotCount());
    return "";
}

std::string CatJournal::appendProblem() const {
    std::string problem = counterProblem(RecordCountKey, true);
    return problem.empty() ? counterProblem(SlotCountKey, false) : problem;
}

std::string CatJournal::slotCountProblem() const {
    return counterProblem(SlotCountKey, false);
}

// One field is enough, so a partly stored record also counts as taken.
bool CatJournal::hasRecord(int j) const {
    return std::ranges::any_of(Fields,
                               [&](const FieldKeys& field) { return m_store.hasKey(key(field.record, j)); });
}

bool CatJournal::hasSlot(int n) const {
    return m_store.hasKey(key(SlotIndexPrefix, n));
}

int CatJournal::recordCount() const {
    // The presence of the last record is taken as proof of the count, and the key scan runs only
    // when it is missing. A count of 5 with nothing stored above index 2 gives 3.
    const int count = m_store.getInt(RecordCountKey);
    if (count <= 0 || hasRecord(count - 1))
        return std::max(count, 0);
    // The count runs past the records: they stop after the highest index any record key holds.
    return std::min(count, storedRecords(m_store));
}

int CatJournal::slotCount() const {
    const int count = m_store.getInt(SlotCountKey);
    if (count <= 0 || hasSlot(count - 1))
        return std::max(count, 0);
    return std::min(count, storedSlots(m_store));
}

std::string CatJournal::recordType(int j) const {
    return std::string(m_store.getString(recordKey(Field::Type, j)));
}

int CatJournal::recordSprite(int j) const {
    return m_store.getInt(recordKey(Field::Sprite, j));
}

CatJournal::Slot CatJournal::slot(int n) const {
    auto text = [&](Field field) { return std::string(m_store.getString(slotKey(field, n))); };
    return {text(Field::Name),
            text(Field::Nickname),
            text(Field::Type),
            m_store.getInt(slotKey(Field::Level, n)),
            m_store.getInt(slotKey(Field::Sprite, n)),
            text(Field::Time),
            m_store.getInt(key(SlotIndexPrefix, n))};
}

std::optional<int> CatJournal::remainingLevel(int n, DateTime now) const {
    int level = m_store.getInt(slotKey(Field::Level, n));
    std::string stamp(m_store.getString(slotKey(Field::Time, n)));
    const int j = m_store.getInt(key(SlotIndexPrefix, n));
    // A level change is stored by record, and replaces both the creation level and the stamp from
    // which days are counted.
    if (std::string_view changed = m_store.getString(key(ChangeTimePrefix, j)); !changed.empty()) {
        level = m_store.getInt(key(ChangeLevelPrefix, j));
        stamp = std::string(changed);
    }
    std::optional<DateTime> day = parseStoredDate(stamp);
    std::optional<int> hour = storedHour(stamp);
    if (!day || !hour)
        return std::nullopt;
    // A cat loses a level at the full hour of its creation (or last change) on each following day.
    DateTime t = now.hour() < *hour ? now.addDays(-1) : now;
    // With a stamp hour of 14, a call at 13:00 counts up to yesterday and one at 14:00 up to
    // today.
    int64_t days = wholeDaysBetween(*day, t);
    // Level 3 after 7 days gives −4, which is kept, while a clock set back by 3 days gives 6, cut
    // to 5. INT_MIN just keeps the cast in range.
    return static_cast<int>(std::clamp<int64_t>(level - days, INT_MIN, 5));
}

// The slots are filled from the records, not from other slots, so the list may be in any order and
// no copy can read a slot already overwritten. The list {0, 2} puts record 0 in slot 0 and record
// 2 in slot 1, with a count of 2; an empty list just sets the count to 0.
void CatJournal::compact(const std::vector<int>& journalIndices) {
    auto batch = m_store.batch();
    m_store.setInt(SlotCountKey, static_cast<int>(journalIndices.size()));
    for (size_t i = 0; i < journalIndices.size(); ++i) {
        const int n = static_cast<int>(i);
        const int j = journalIndices[i];
        for (const FieldKeys& field : Fields) {
            if (field.isInt)
                m_store.setInt(key(field.slot, n), m_store.getInt(key(field.record, j)));
            else
                m_store.setString(key(field.slot, n), m_store.getString(key(field.record, j)));
        }
        m_store.setInt(key(SlotIndexPrefix, n), j);
    }
}

bool CatJournal::appendComfortEntry(int j, std::string_view tail, DateTime now) {
    auto batch = m_store.batch();
    std::string entry = m_texts.longDate(now) + " " + m_texts.longTime(now);
    entry += tail;
    const std::string logKey = key(ComfortLogPrefix, j);
    const std::string old(m_store.getString(logKey));
    m_store.setString(logKey, old.empty() ? entry : old + "\n" + entry);
    // Read before the flag is set below, so that only the first comfort or stroke of a record
    // returns true.
    const bool first = m_store.getInt(key(ComfortedPrefix, j)) == 0;
    m_store.setInt(key(ComfortedPrefix, j), 1);
    return first;
}

bool CatJournal::comfort(int j, std::string_view message, DateTime now) {
    std::string tail = "被安慰一次：\n";
    tail += message;
    return appendComfortEntry(j, tail, now);
}

bool CatJournal::stroke(int j, DateTime now) {
    return appendComfortEntry(j, "被摸摸一次\n", now);
}

// Leaves the record's own level and time as they were; remainingLevel prefers this pair, so the
// daily loss starts again from now.
void CatJournal::changeLevel(int j, int level, DateTime now) {
    auto batch = m_store.batch();
    m_store.setInt(key(ChangeLevelPrefix, j), level);
    m_store.setString(key(ChangeTimePrefix, j), toStoredText(now));
}

void CatJournal::remove(int j) {
    // Deleting twice would count the record twice and break the album's page counts.
    if (m_store.getInt(key(DeletedPrefix, j)) == 1)
        return;
    auto batch = m_store.batch();
    // Only marks the record: its keys and the record count stay, so the other indices do not
    // shift.
    m_store.setInt(key(DeletedPrefix, j), 1);
    m_store.setInt(DeletedCountKey, m_store.getInt(DeletedCountKey) + 1);
    if (!isNegativeType(m_store.getString(recordKey(Field::Type, j))))
        m_store.setInt(DeletedHappyCountKey, m_store.getInt(DeletedHappyCountKey) + 1);
}

bool CatJournal::comforted(int j) const {
    return m_store.getInt(key(ComfortedPrefix, j)) == 1;
}

CatPicture CatJournal::picture(int j) const {
    return pictureOfRecord(recordType(j), recordSprite(j), comforted(j));
}

} // namespace purrnal
