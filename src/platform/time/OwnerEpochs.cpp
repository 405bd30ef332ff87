/*
 * Keeps an epoch and a count of queued entries per owner; cancelling changes the epoch but not the
 * count, so stale entries must still leave().
 */
#include "platform/time/OwnerEpochs.h"

#include <cassert>

namespace purrnal {

uint32_t OwnerEpochs::enter(NodeRef owner) {
    Owner& o = m_owners[owner];
    ++o.entries;
    return o.epoch;
}

void OwnerEpochs::leave(NodeRef owner) {
    auto it = m_owners.find(owner);
    assert(it != m_owners.end() && it->second.entries > 0 &&
           "OwnerEpochs::leave: owner has no entries queued");
    // Erasing restarts the owner at epoch 0, harmless once no entry holds an old epoch.
    if (--it->second.entries == 0)
        m_owners.erase(it);
}

bool OwnerEpochs::current(NodeRef owner, uint32_t epoch) const {
    auto it = m_owners.find(owner);
    return it != m_owners.end() && it->second.epoch == epoch;
}

void OwnerEpochs::cancelAll(NodeRef owner) {
    if (auto it = m_owners.find(owner); it != m_owners.end())
        ++it->second.epoch;
}

} // namespace purrnal
