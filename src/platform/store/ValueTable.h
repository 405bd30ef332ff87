#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace purrnal {

/// The keys KeyValueStore remembers, each with its integer or string value, or Missing when the file has
/// no such key.
///
/// Keys and strings are copied into storage that never moves: a key's bytes live as long as the table, a
/// string's until the owner hands it back with release(). Short strings take a chunk of a size class
/// carved from large blocks, and a released chunk serves the next string of its class; long strings get an
/// allocation of their own, freed on release. So memory follows the live values, not the history of
/// writes. Entries are never removed: a key can only go back to Missing, which is how a batch takes back
/// a key it created. Lookups are one linear-probe sequence in a flat index, and tearing the table down
/// frees a few large blocks rather than one node per key.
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
    /// Makes an entry hold `value`, copying its text; the text may view the table itself. The entry's old
    /// text stays where it is until it is released.
    void set(size_t entry, const Value& value) {
        m_entries[entry].value = Value{value.kind, value.number, copy(value.text)};
    }
    /// Puts back a value this table handed out earlier and that has not been released.
    void restore(size_t entry, const Value& previous) { m_entries[entry].value = previous; }
    /// Hands back the storage of a text this table handed out (an entry's value that no entry holds any
    /// more); views of it are then invalid. An empty text is ignored.
    void release(std::string_view text);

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

    // Chunk sizes 16, 32, … 16 KiB; a longer text gets an allocation of its own.
    static constexpr size_t kSmallestClass = 16;
    static constexpr size_t kClasses = 11;

    static uint64_t hashOf(std::string_view key);
    static size_t classOf(size_t bytes);
    size_t find(std::string_view key, uint64_t hash) const;
    std::string_view copy(std::string_view bytes);
    char* carve(size_t bytes);
    void place(uint32_t entry);
    void grow();

    std::vector<Entry> m_entries;
    std::vector<Slot> m_index;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_freeBytes = 0;
    // Released chunks of each class, ready for the next text of that size.
    std::array<std::vector<char*>, kClasses> m_released;
    std::unordered_map<const char*, std::unique_ptr<char[]>> m_large;
};

} // namespace purrnal
