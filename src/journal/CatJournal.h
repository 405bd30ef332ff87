#pragma once

#include "journal/CatRecord.h"
#include "platform/dates/DateTime.h"

#include <array>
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
///
/// The journal owns the names of its keys: other code asks it for them and never spells them out. What
/// the store holds is outside input: a stored count bounds no walk beyond the records that exist, and
/// the writer never writes over an existing record, nor at a negative or overflowing index.
class CatJournal {
public:
    // --- Key names --------------------------------------------------------------------------------------
    static constexpr std::string_view SlotCountKey = "NowCatNumber";
    static constexpr std::string_view RecordCountKey = "AllCatNumber";
    static constexpr std::string_view SaveDaysKey = "SaveDays";
    static constexpr std::string_view SaveTimeKey = "SaveTime";
    static constexpr std::string_view HappyCountKey = "SaveHappyCat";
    // The misspelling is the stored key's own.
    static constexpr std::string_view DeletedCountKey = "DlelteCatNumber";
    static constexpr std::string_view DeletedHappyCountKey = "DlelteHappyCatNumber";
    /// Per-record prefixes beside the seven fields: the comfort log and flag, the level change, deletion.
    static constexpr std::string_view ComfortLogPrefix = "AllCatAnwei";
    static constexpr std::string_view ComfortedPrefix = "CatAnwei";
    static constexpr std::string_view ChangeLevelPrefix = "AllCatChangeLevel";
    static constexpr std::string_view ChangeTimePrefix = "AllCatChangeTime";
    static constexpr std::string_view DeletedPrefix = "AllCatDelete";
    /// The slot's link to its record.
    static constexpr std::string_view SlotIndexPrefix = "CatIndex";
    /// The per-day suffixes after the day prefix: the day's count and its log.
    static constexpr std::string_view DayCountSuffix = "number";
    static constexpr std::string_view DayLogSuffix = "namess";

    /// The seven fields a record holds and its screen slot copies, in the order of CatRecord plus the
    /// time: each with its record prefix, its slot prefix and whether it holds an integer.
    enum class Field { Name, Nickname, Level, Type, Sprite, Think, Time };
    struct FieldKeys {
        Field field;
        std::string_view record;
        std::string_view slot;
        bool isInt;
    };
    static constexpr std::array<FieldKeys, 7> Fields = {{
        {Field::Name, "AllCatName", "CatName", false},
        {Field::Nickname, "AllCatNickName", "CatNickName", false},
        {Field::Level, "AllCatNickLevel", "CatLevel", true},
        {Field::Type, "AllCatType", "CatType", false},
        {Field::Sprite, "AllCatSprite", "CatSprite", true},
        {Field::Think, "AllCatThink", "CatThink", false},
        {Field::Time, "AllCatTime", "CatTime", false},
    }};
    static constexpr const FieldKeys& keysOf(Field field) { return Fields[static_cast<size_t>(field)]; }
    /// The record key of a field ("AllCatType12").
    static std::string recordKey(Field field, int j) { return key(keysOf(field).record, j); }
    /// The slot key of a field ("CatType3").
    static std::string slotKey(Field field, int n) { return key(keysOf(field).slot, n); }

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
    /// Appends nothing and returns nullopt when a counter is damaged (appendProblem() says which and how).
    /// Throws StoreError when the store fails; the batch then takes everything back.
    std::optional<int> append(const CatRecord& record, DateTime now);
    /// Why the next entry cannot be appended, naming the damaged key; "" when it can. It cannot when
    /// "AllCatNumber" or "NowCatNumber" is not a whole number that fits the records and slots present.
    std::string appendProblem() const;
    /// The number of screen slots: "NowCatNumber", but never past the slots that exist (0 when the count
    /// is not a whole number).
    int slotCount() const;
    /// Why "NowCatNumber" cannot be trusted, or "" when it can (then slotCount() is the stored count).
    std::string slotCountProblem() const;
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
    /// The number of records: "AllCatNumber", but never past the records that exist (0 when the count is
    /// not a whole number). Walks over the journal stop here.
    int recordCount() const;
    /// Whether record j exists (any of its seven fields is stored).
    bool hasRecord(int j) const;
    std::string recordType(int j) const;
    int recordSprite(int j) const;

    /// The index after `prefix` in `key` when the rest is a plain decimal index ("AllCatType12" → 12).
    static std::optional<int> indexOf(std::string_view key, std::string_view prefix);
    /// Where the records stored in `store` really stop: the highest index any record field holds, plus 1.
    /// One range read of the record keys; a stored count does not enter into it.
    static int storedRecords(const KeyValueStore& store);
    /// Where the screen slots stored in `store` really stop: the highest slot link's index, plus 1.
    static int storedSlots(const KeyValueStore& store);

    /// The day prefix of the per-day keys: year, month and day without leading zeros ("2024-3-5").
    static std::string dayPrefix(DateTime moment);
    /// A per-record key: the prefix followed directly by the index ("AllCatType12").
    static std::string key(std::string_view prefix, int index);

private:
    bool appendComfortEntry(int j, std::string_view tail, DateTime now);
    bool hasSlot(int n) const;
    // The reason a stored count cannot be used as the index of the next entry, or "".
    std::string counterProblem(std::string_view counter, bool records) const;

    KeyValueStore& m_store;
    const LocaleTexts& m_texts;
};

} // namespace purrnal
