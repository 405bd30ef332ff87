#pragma once

#include "platform/scene/NodeRef.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace purrnal {

/// Cancels everything an owner node has queued in O(1), for the Scheduler and Routines: each queued entry
/// remembers its owner's epoch when it was queued, and cancelling moves the epoch on, so older entries
/// read as stale when they come due. Owners are tracked only while they have entries queued.
class OwnerEpochs {
public:
    /// Records one more entry of `owner`; returns the epoch the entry belongs to.
    uint32_t enter(NodeRef owner);
    /// Records that one entry of `owner` (stale or not) has left the queue.
    void leave(NodeRef owner);
    /// True when an entry of `owner` queued at `epoch` has not been cancelled since.
    bool current(NodeRef owner, uint32_t epoch) const;
    /// Cancels every entry `owner` has queued so far; later ones are unaffected.
    void cancelAll(NodeRef owner);
    /// Forgets every owner; only when every entry is dropped at the same time.
    void clear() { m_owners.clear(); }

private:
    struct Hash {
        size_t operator()(const NodeRef& ref) const {
            return std::hash<uint64_t>()(uint64_t{ref.index()} << 32 | ref.generation());
        }
    };
    struct Owner {
        uint32_t epoch = 0;
        uint32_t entries = 0;
    };
    std::unordered_map<NodeRef, Owner, Hash> m_owners;
};

} // namespace purrnal
