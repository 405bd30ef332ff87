#include "platform/time/Scheduler.h"

#include "platform/time/DueOrder.h"
#include "platform/time/EscapedException.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <cassert>

namespace purrnal {

Scheduler::Scheduler(const FrameClock& clock) : m_clock(clock) {}

CallHandle Scheduler::after(NodeRef owner, double delay, std::function<void()> call) {
    return schedule(owner, delay, 0, std::move(call));
}

CallHandle Scheduler::every(NodeRef owner, double firstDelay, double interval, std::function<void()> call) {
    assert(interval > 0 && "Scheduler::every: the interval must be positive");
    return schedule(owner, firstDelay, interval, std::move(call));
}

CallHandle Scheduler::schedule(NodeRef owner, double delay, double interval, std::function<void()> call) {
    assert(owner && "Scheduler: a call needs a live owner node");
    assert(call && "Scheduler: the call is empty");
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_calls.size());
        m_calls.emplace_back();
    }
    Call& c = m_calls[slot];
    c.owner = owner;
    c.function = std::move(call);
    c.interval = interval;
    c.epoch = m_epochs.enter(owner);
    push(m_clock.time() + std::max(delay, 0.0), slot);
    return {slot, c.generation};
}

void Scheduler::push(double due, uint32_t slot) {
    m_heap.push_back({due, m_nextSequence++, slot, m_calls[slot].generation});
    std::push_heap(m_heap.begin(), m_heap.end(), DueLater{});
}

void Scheduler::release(uint32_t slot) {
    Call& c = m_calls[slot];
    m_epochs.leave(c.owner);
    c.function = nullptr;
    c.owner = {};
    ++c.generation; // queued entries and handles of this slot turn stale
    m_freeSlots.push_back(slot);
}

void Scheduler::cancel(CallHandle handle) {
    // A slot's generation moves on when it is freed, so a matching handle names a queued call.
    if (handle.slot < m_calls.size() && m_calls[handle.slot].generation == handle.generation)
        release(handle.slot);
}

void Scheduler::cancelAll(NodeRef owner) {
    m_epochs.cancelAll(owner);
}

bool Scheduler::pending(CallHandle handle) const {
    if (handle.slot >= m_calls.size())
        return false;
    const Call& c = m_calls[handle.slot];
    return c.generation == handle.generation && c.owner && m_epochs.current(c.owner, c.epoch);
}

void Scheduler::runDue() {
    assert(!m_running && "Scheduler::runDue: called from inside a scheduled call");
    double now = m_clock.time();
    // Take the due entries out first: whatever the calls schedule waits for the next frame.
    m_due.clear();
    while (!m_heap.empty() && timeReached(now, m_heap.front().due)) {
        std::pop_heap(m_heap.begin(), m_heap.end(), DueLater{});
        m_due.push_back(m_heap.back());
        m_heap.pop_back();
    }
    m_running = true;
    for (const Entry& entry : m_due) {
        Call& c = m_calls[entry.slot];
        if (c.generation != entry.generation)
            continue; // cancelled by handle
        if (!c.owner || !m_epochs.current(c.owner, c.epoch)) {
            release(entry.slot);
            continue;
        }
        // Move the function out: the call may cancel itself or schedule more (which can grow m_calls).
        std::function<void()> function = std::move(c.function);
        NodeRef owner = c.owner;
        bool repeating = c.interval > 0;
        if (!repeating)
            release(entry.slot);
        try {
            function();
        } catch (...) {
            abortOnEscapedException(repeating ? "a repeating call" : "a delayed call", owner);
        }
        if (!repeating)
            continue;
        Call& again = m_calls[entry.slot];
        if (again.generation != entry.generation)
            continue; // it cancelled itself
        if (!m_epochs.current(again.owner, again.epoch)) {
            release(entry.slot);
            continue;
        }
        again.function = std::move(function);
        push(entry.due + again.interval, entry.slot);
    }
    m_running = false;
}

void Scheduler::clear() {
    assert(!m_running && "Scheduler::clear: called from inside a scheduled call");
    // Slots are kept, with their generations moved on, so that old handles stay harmless.
    m_freeSlots.clear();
    for (uint32_t slot = 0; slot < m_calls.size(); ++slot) {
        Call& c = m_calls[slot];
        c.function = nullptr;
        c.owner = {};
        ++c.generation;
        m_freeSlots.push_back(slot);
    }
    m_heap.clear();
    m_due.clear();
    m_epochs.clear();
}

} // namespace purrnal
