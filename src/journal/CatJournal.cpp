#include "journal/CatJournal.h"

#include "journal/CatType.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>

namespace purrnal {

std::string CatJournal::key(std::string_view prefix, int index) {
    std::string k(prefix);
    k += std::to_string(index);
    return k;
}

std::string CatJournal::dayPrefix(DateTime moment) {
    return std::to_string(moment.year()) + "-" + std::to_string(moment.month()) + "-" +
           std::to_string(moment.day());
}

int CatJournal::append(const CatRecord& record, DateTime now) {
    auto batch = m_store.batch();
    const std::string stamp = toStoredText(now);
    const int n = m_store.getInt("NowCatNumber");
    m_store.setString(key("CatName", n), record.name);
    m_store.setString(key("CatNickName", n), record.nickname);
    m_store.setInt(key("CatLevel", n), record.level);
    m_store.setString(key("CatType", n), record.type);
    m_store.setInt(key("CatSprite", n), record.sprite);
    m_store.setString(key("CatThink", n), record.think);
    m_store.setString(key("CatTime", n), stamp);

    const int j = m_store.getInt("AllCatNumber");
    m_store.setInt(key("CatIndex", n), j);
    m_store.setString(key("AllCatName", j), record.name);
    m_store.setString(key("AllCatNickName", j), record.nickname);
    m_store.setInt(key("AllCatNickLevel", j), record.level);
    m_store.setString(key("AllCatType", j), record.type);
    m_store.setInt(key("AllCatSprite", j), record.sprite);
    m_store.setString(key("AllCatThink", j), record.think);
    m_store.setString(key("AllCatTime", j), stamp);
    m_store.setInt("AllCatNumber", j + 1);

    const std::string day = dayPrefix(now);
    m_store.setInt(day + "number", m_store.getInt(day + "number") + 1);
    m_store.setString(day + "namess", std::string(m_store.getString(day + "namess")) + m_texts.longTime(now) +
                                          " 获得 " + record.name + "\n");

    // A clock set back before the last counted day gives a negative difference and counts nothing.
    std::string_view saveTime = m_store.getString("SaveTime");
    std::optional<DateTime> lastDay = parseStoredText(saveTime);
    if (saveTime.empty() || !lastDay || wholeDaysBetween(*lastDay, now) >= 1) {
        m_store.setString("SaveTime", stamp);
        m_store.setInt("SaveDays", m_store.getInt("SaveDays") + 1);
    }
    if (countsAsHappy(record.type))
        m_store.setInt("SaveHappyCat", m_store.getInt("SaveHappyCat") + 1);
    m_store.setInt("NowCatNumber", n + 1);
    return j;
}

int CatJournal::slotCount() const {
    return m_store.getInt("NowCatNumber");
}

int CatJournal::recordCount() const {
    return m_store.getInt("AllCatNumber");
}

std::string CatJournal::recordType(int j) const {
    return std::string(m_store.getString(key("AllCatType", j)));
}

CatJournal::Slot CatJournal::slot(int n) const {
    auto text = [&](const char* prefix) { return std::string(m_store.getString(key(prefix, n))); };
    return {text("CatName"),
            text("CatNickName"),
            text("CatType"),
            m_store.getInt(key("CatLevel", n)),
            m_store.getInt(key("CatSprite", n)),
            text("CatTime"),
            m_store.getInt(key("CatIndex", n))};
}

std::optional<int> CatJournal::remainingLevel(int n, DateTime now) const {
    int level = m_store.getInt(key("CatLevel", n));
    std::string stamp(m_store.getString(key("CatTime", n)));
    const int j = m_store.getInt(key("CatIndex", n));
    if (std::string_view changed = m_store.getString(key("AllCatChangeTime", j)); !changed.empty()) {
        level = m_store.getInt(key("AllCatChangeLevel", j));
        stamp = std::string(changed);
    }
    std::optional<DateTime> day = parseStoredDate(stamp);
    std::optional<int> hour = storedHour(stamp);
    if (!day || !hour)
        return std::nullopt;
    // A cat loses a level at the full hour of its creation (or last change) on each following day.
    DateTime t = now.hour() < *hour ? now.addDays(-1) : now;
    int64_t days = wholeDaysBetween(*day, t);
    return static_cast<int>(std::min<int64_t>(level - days, 5));
}

void CatJournal::compact(const std::vector<int>& journalIndices) {
    auto batch = m_store.batch();
    m_store.setInt("NowCatNumber", static_cast<int>(journalIndices.size()));
    for (size_t i = 0; i < journalIndices.size(); ++i) {
        const int n = static_cast<int>(i);
        const int j = journalIndices[i];
        m_store.setString(key("CatName", n), m_store.getString(key("AllCatName", j)));
        m_store.setString(key("CatNickName", n), m_store.getString(key("AllCatNickName", j)));
        m_store.setInt(key("CatLevel", n), m_store.getInt(key("AllCatNickLevel", j)));
        m_store.setString(key("CatType", n), m_store.getString(key("AllCatType", j)));
        m_store.setInt(key("CatSprite", n), m_store.getInt(key("AllCatSprite", j)));
        m_store.setString(key("CatThink", n), m_store.getString(key("AllCatThink", j)));
        m_store.setString(key("CatTime", n), m_store.getString(key("AllCatTime", j)));
        m_store.setInt(key("CatIndex", n), j);
    }
}

bool CatJournal::appendComfortEntry(int j, std::string_view tail, DateTime now) {
    auto batch = m_store.batch();
    std::string entry = m_texts.longDate(now) + " " + m_texts.longTime(now);
    entry += tail;
    const std::string logKey = key("AllCatAnwei", j);
    const std::string old(m_store.getString(logKey));
    m_store.setString(logKey, old.empty() ? entry : old + "\n" + entry);
    const bool first = m_store.getInt(key("CatAnwei", j)) == 0;
    m_store.setInt(key("CatAnwei", j), 1);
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

void CatJournal::changeLevel(int j, int level, DateTime now) {
    auto batch = m_store.batch();
    m_store.setInt(key("AllCatChangeLevel", j), level);
    m_store.setString(key("AllCatChangeTime", j), toStoredText(now));
}

void CatJournal::remove(int j) {
    // Deleting twice would count the record twice and break the album's page counts.
    if (m_store.getInt(key("AllCatDelete", j)) == 1)
        return;
    auto batch = m_store.batch();
    m_store.setInt(key("AllCatDelete", j), 1);
    m_store.setInt("DlelteCatNumber", m_store.getInt("DlelteCatNumber") + 1);
    if (!isNegativeType(m_store.getString(key("AllCatType", j))))
        m_store.setInt("DlelteHappyCatNumber", m_store.getInt("DlelteHappyCatNumber") + 1);
}

bool CatJournal::comforted(int j) const {
    return m_store.getInt(key("CatAnwei", j)) == 1;
}

CatPicture CatJournal::picture(int j) const {
    return pictureOfRecord(std::string(m_store.getString(key("AllCatType", j))),
                           m_store.getInt(key("AllCatSprite", j)), comforted(j));
}

} // namespace purrnal
