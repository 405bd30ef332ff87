#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace purrnal {

/// The keys KeyValueStore remembers, each with its integer or string value, or Missing when the file has
/// no such key.
///
/// Keys and strings are copied into an arena that only grows and never moves, so a view of them stays
/// valid as long as the table lives; a replaced string keeps its bytes until then (a store's session writes
/// little, and the next open starts compact). Entries are never removed: a key can only go back to
/// Missing, which is how a batch takes back a key it created. Lookups are one linear-probe sequence in a
/// flat index, and tearing the table down frees a few large blocks rather than one node per key.
class ValueTable {
public:
    enum class Kind : uint8_t { Missing, Int, Text };
    /// One value: `number` is meaningful for Int only, `text` for Text only (in the table, it views the
    /// arena).
    struct Value {
        Kind kind = Kind::Missing;
        int number = 0;
        std::string_view text;
    };
    static constexpr size_t npos = SIZE_MAX;

    /// The entry of `key`, or npos when the table has never seen it.
    size_t find(std::string_view key) const;
    /// The entry of `key`, added as Missing when the table has never seen it.
    size_t findOrAdd(std::string_view key);

    /// The value of an entry; the reference is valid until the table adds an entry.
    const Value& value(size_t entry) const { return m_entries[entry].value; }
    /// Makes an entry hold `value`, copying its text into the arena; the text may view the arena itself.
    void set(size_t entry, const Value& value) {
        m_entries[entry].value = Value{value.kind, value.number, copy(value.text)};
    }
    /// Puts back a value this table handed out earlier (its text still lives in the arena).
    void restore(size_t entry, const Value& previous) { m_entries[entry].value = previous; }

private:
    struct Entry {
        std::string_view key;
        Value value;
        uint64_t hash;
    };
    // An index slot: 0 when empty, else the entry number + 1, with the hash's upper half so that most
    // mismatches are rejected without touching the entry.
    struct Slot {
        uint32_t entryPlusOne;
        uint32_t hashTag;
    };

    static uint64_t hashOf(std::string_view key);
    size_t find(std::string_view key, uint64_t hash) const;
    std::string_view copy(std::string_view bytes);
    void place(uint32_t entry);
    void grow();

    std::vector<Entry> m_entries;
    std::vector<Slot> m_index;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_freeBytes = 0;
};

} // namespace purrnal
