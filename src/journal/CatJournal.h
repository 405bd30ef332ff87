#pragma once

#include "journal/CatRecord.h"
#include "platform/dates/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

class KeyValueStore;
class LocaleTexts;

/// The cat journal kept in the store: the permanent records, the screen slots, the counters and the
/// per-day log. Every operation that writes is one batch, so on disk it happens whole or not at all.
/// Holds references only; the store and the locale texts outlive it.
class CatJournal {
public:
    CatJournal(KeyValueStore& store, const LocaleTexts& texts) : m_store(store), m_texts(texts) {}

    /// One screen slot: a copy of a record plus the index of that record.
    struct Slot {
        std::string name;
        std::string nickname;
        std::string type;
        int level = 0;
        int sprite = 0;
        std::string time;
        int journalIndex = 0;
    };

    /// Appends a record and its screen slot, with the counters and the day's log; returns its index.
    int append(const CatRecord& record, DateTime now);
    /// The number of screen slots.
    int slotCount() const;
    /// The slot n (0 ≤ n < slotCount()).
    Slot slot(int n) const;
    /// The level left to slot n at `now`: 0 or less once its days are up; nullopt when its date-time text
    /// cannot be read (the caller skips the slot).
    std::optional<int> remainingLevel(int n, DateTime now) const;
    /// Rewrites the slot list to hold exactly these records, in this order (the cats placed this start).
    void compact(const std::vector<int>& journalIndices);

    /// Appends a comfort message to record j's log; returns true when it is the record's first comfort
    /// or stroke (its picture then turns to the relieved one).
    bool comfort(int j, std::string_view message, DateTime now);
    /// Appends a stroke to record j's log; returns true on its first comfort or stroke.
    bool stroke(int j, DateTime now);
    /// Sets the level of record j from now on (0 ends its life on the home screen).
    void changeLevel(int j, int level, DateTime now);
    /// Flags record j as deleted and counts it; a record already deleted is left alone.
    void remove(int j);

    /// Whether record j has been comforted or stroked.
    bool comforted(int j) const;
    /// The picture record j shows now (with its comfort flag).
    CatPicture picture(int j) const;
    int recordCount() const;
    std::string recordType(int j) const;

    /// The day prefix of the per-day keys: year, month and day without leading zeros ("2024-3-5").
    static std::string dayPrefix(DateTime moment);
    /// A per-record key: the prefix followed directly by the index ("AllCatType12").
    static std::string key(std::string_view prefix, int index);

private:
    bool appendComfortEntry(int j, std::string_view tail, DateTime now);

    KeyValueStore& m_store;
    const LocaleTexts& m_texts;
};

} // namespace purrnal
