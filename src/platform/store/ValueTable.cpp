/*
 * Maps keys to numbered entries through an open-addressed index, and keeps key and text bytes in
 * large blocks with a free list per size class. findOrAdd() probes the index, copies an unseen key
 * and then indexes it; copy() and release() hand chunks out and take them back.
 */
#include "platform/store/ValueTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <functional>

namespace purrnal {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;

} // namespace

uint64_t ValueTable::hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

size_t ValueTable::find(std::string_view key) const {
    return find(key, hashOf(key));
}

size_t ValueTable::find(std::string_view key, uint64_t hash) const {
    if (m_index.empty())
        return npos;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    const size_t mask = m_index.size() - 1;
    // The low bits of the hash pick the first slot, and the mask wraps the walk because the index
    // size is a power of two. At least half the slots are empty, so a missing key ends the loop.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot slot = m_index[i];
        if (slot.entryPlusOne == 0)
            return npos;
        if (slot.hashTag == tag && m_entries[slot.entryPlusOne - 1].key == key)
            return slot.entryPlusOne - 1;
    }
}

size_t ValueTable::findOrAdd(std::string_view key) {
    const uint64_t hash = hashOf(key);
    if (const size_t entry = find(key, hash); entry != npos)
        return entry;
    assert(m_entries.size() < UINT32_MAX - 1 && "ValueTable: more keys than its index can number");
    // The entry goes in before grow(), which places every entry, this one included.
    m_entries.push_back(Entry{copy(key), Value{}, hash});
    // At most half full, so that probe sequences stay short.
    if (m_entries.size() * 2 > m_index.size())
        grow();
    else
        place(static_cast<uint32_t>(m_entries.size() - 1));
    return m_entries.size() - 1;
}

void ValueTable::place(uint32_t entry) {
    const uint64_t hash = m_entries[entry].hash;
    const size_t mask = m_index.size() - 1;
    size_t i = hash & mask;
    while (m_index[i].entryPlusOne != 0)
        i = (i + 1) & mask;
    m_index[i] = Slot{entry + 1, static_cast<uint32_t>(hash >> 32)};
}

void ValueTable::grow() {
    m_index.assign(std::max<size_t>(64, m_index.size() * 2), Slot{0, 0});
    for (size_t entry = 0; entry < m_entries.size(); ++entry)
        place(static_cast<uint32_t>(entry));
}

size_t ValueTable::classOf(size_t bytes) {
    // Rounds up to a power of two: 16 bytes give 4 - 4 = class 0, 17 give 5 - 4 = class 1, and
    // 16385 give 15 - 4 = 11, which equals kClasses and so means a separate allocation.
    return static_cast<size_t>(std::bit_width(std::max(bytes, kSmallestClass) - 1)) -
           static_cast<size_t>(std::bit_width(kSmallestClass - 1));
}

char* ValueTable::carve(size_t bytes) {
    // The tail of the old block is given up. Requests are at most 16 KiB, so a fresh block always
    // has room.
    if (bytes > m_freeBytes) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        m_free = m_blocks.back().get();
        m_freeBytes = kBlockBytes;
    }
    char* start = m_free;
    m_free += bytes;
    m_freeBytes -= bytes;
    return start;
}

std::string_view ValueTable::copy(std::string_view bytes) {
    if (bytes.empty())
        return {};
    const size_t cls = classOf(bytes.size());
    char* start;
    if (cls >= kClasses) {
        auto block = std::make_unique_for_overwrite<char[]>(bytes.size());
        start = block.get();
        m_large.emplace(start, std::move(block));
    } else if (!m_released[cls].empty()) {
        start = m_released[cls].back();
        m_released[cls].pop_back();
    } else {
        start = carve(kSmallestClass << cls);
    }
    std::memcpy(start, bytes.data(), bytes.size());
    return {start, bytes.size()};
}

void ValueTable::release(std::string_view text) {
    if (text.empty())
        return;
    // The class is worked out again from the length, so the view must be as long as copy()
    // returned it: 20 bytes go back to the 32-byte list.
    const size_t cls = classOf(text.size());
    if (cls >= kClasses) {
        const size_t erased = m_large.erase(text.data());
        assert(erased == 1 && "ValueTable::release: the text was not handed out by this table");
        (void)erased;
        return;
    }
    m_released[cls].push_back(const_cast<char*>(text.data()));
}

} // namespace purrnal
