#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace purrnal {

/// Names one value of a SlotMap: its slot and the slot's generation when the value went in. A plain value;
/// a default SlotId names nothing, and an id reads as stale once its value is erased.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(SlotId, SlotId) = default;
};

/// Values in reusable slots, named by index and generation (Box2D's ids, Godot's object ids): an erase frees
/// the slot for the next insert and moves its generation on, so ids of the old value turn stale instead of
/// naming the new one. Insert and erase cost O(1); slots are reused last freed first and never shrink.
/// Pointers from get() stay valid until the next insert (which may grow the storage) or the value's erase.
template <typename T> class SlotMap {
public:
    /// Stores `value` and names it.
    SlotId insert(T value) {
        uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = static_cast<uint32_t>(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& slot = m_slots[index];
        slot.value.emplace(std::move(value));
        ++m_size;
        return {index, slot.generation};
    }

    /// The value `id` names, or nullptr once it was erased (or for an id this map never gave).
    T* get(SlotId id) {
        return id.index < m_slots.size() && m_slots[id.index].generation == id.generation &&
                       m_slots[id.index].value
                   ? &*m_slots[id.index].value
                   : nullptr;
    }
    const T* get(SlotId id) const { return const_cast<SlotMap*>(this)->get(id); }
    bool contains(SlotId id) const { return get(id) != nullptr; }

    /// The id of the value now in slot `index`; a stale id when the slot is free.
    SlotId idAt(uint32_t index) const {
        assert(index < m_slots.size() && "SlotMap::idAt: no such slot");
        return {index, m_slots[index].value ? m_slots[index].generation : 0};
    }
    /// The number of slots, live or free: ids of live values have an index below it.
    uint32_t slotCount() const { return static_cast<uint32_t>(m_slots.size()); }

    /// Destroys the value `id` names and frees its slot; false (and nothing done) for a stale id.
    bool erase(SlotId id) {
        if (!get(id))
            return false;
        Slot& slot = m_slots[id.index];
        ++slot.generation; // before the value goes: its destructor may look the id up and must miss
        [[maybe_unused]] std::optional<T> gone = std::move(slot.value); // destroyed last, slot freed
        slot.value.reset();
        m_free.push_back(id.index);
        --m_size;
        return true;
    }

    /// Erases every value; ids given so far all turn stale.
    void clear() {
        for (uint32_t index = 0; index < m_slots.size(); ++index)
            erase(idAt(index));
    }

    /// The number of live values.
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    /// The ids of every live value, in slot order: a snapshot, so the caller may erase while it goes.
    std::vector<SlotId> ids() const {
        std::vector<SlotId> out;
        out.reserve(m_size);
        for (uint32_t index = 0; index < m_slots.size(); ++index) {
            if (m_slots[index].value)
                out.push_back({index, m_slots[index].generation});
        }
        return out;
    }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t generation = 1; // 0 never names a value, so a default SlotId is always stale
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_size = 0;
};

} // namespace purrnal
