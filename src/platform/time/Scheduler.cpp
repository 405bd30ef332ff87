/*
 * Keeps calls in slots and their due times in a heap of entries that refer to slots by id. runDue
 * takes the due entries off, makes each call whose slot still exists and whose owner is alive with
 * a current epoch, and pushes repeating ones back. cancel frees the slot and leaves its entry to
 * be skipped, while cancelAll only touches the epochs, so those calls are freed when their entries
 * come up.
 */
#include "platform/time/Scheduler.h"

#include "platform/time/DueOrder.h"
#include "platform/time/EscapedException.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <cassert>

namespace purrnal {

Scheduler::Scheduler(const FrameClock& clock) : m_clock(clock) {}

CallHandle Scheduler::after(NodeRef owner, double delay, std::function<void()> call) {
    // An interval of 0 marks a call made once; runDue tests `interval > 0` to tell the two kinds
    // apart.
    return schedule(owner, delay, 0, std::move(call));
}

CallHandle Scheduler::every(NodeRef owner, double firstDelay, double interval, std::function<void()> call) {
    assert(interval > 0 && "Scheduler::every: the interval must be positive");
    return schedule(owner, firstDelay, interval, std::move(call));
}

CallHandle Scheduler::schedule(NodeRef owner, double delay, double interval, std::function<void()> call) {
    assert(owner && "Scheduler: a call needs a live owner node");
    assert(call && "Scheduler: the call is empty");
    uint32_t epoch = m_epochs.enter(owner);
    SlotId id = m_calls.insert({owner, std::move(call), interval, epoch});
    push(m_clock.time() + std::max(delay, 0.0), id);
    return {id};
}

void Scheduler::push(double due, SlotId call) {
    m_heap.push_back({due, m_nextSequence++, call});
    std::push_heap(m_heap.begin(), m_heap.end(), DueLater{});
}

void Scheduler::release(SlotId call) {
    m_epochs.leave(m_calls.get(call)->owner);
    m_calls.erase(call);
}

void Scheduler::cancel(CallHandle handle) {
    if (m_calls.contains(handle.id))
        release(handle.id);
}

void Scheduler::cancelAll(NodeRef owner) {
    m_epochs.cancelAll(owner);
}

// Already false inside a call made once, as runDue releases its slot before making it.
bool Scheduler::pending(CallHandle handle) const {
    const Call* c = m_calls.get(handle.id);
    return c && c->owner && m_epochs.current(c->owner, c->epoch);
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
        Call* c = m_calls.get(entry.call);
        if (!c)
            continue; // cancelled by handle
        if (!c->owner || !m_epochs.current(c->owner, c->epoch)) {
            release(entry.call);
            continue;
        }
        // Move the function out: the call may cancel itself or schedule more (which can grow m_calls).
        std::function<void()> function = std::move(c->function);
        // Copied because `c` can dangle once the slot is released or m_calls grows, and the catch
        // block still needs the owner.
        NodeRef owner = c->owner;
        bool repeating = c->interval > 0;
        if (!repeating)
            release(entry.call);
        try {
            function();
        } catch (...) {
            abortOnEscapedException(repeating ? "a repeating call" : "a delayed call", owner);
        }
        if (!repeating)
            continue;
        // Look the slot up again, since the call may have freed or moved it.
        Call* again = m_calls.get(entry.call);
        if (!again)
            continue; // it cancelled itself
        // cancelAll from inside the call leaves the slot in place with a stale epoch.
        if (!m_epochs.current(again->owner, again->epoch)) {
            release(entry.call);
            continue;
        }
        again->function = std::move(function);
        // Counted from the due time, not from now: due 5.0 with interval 1.0, run at 5.3, is next
        // due at 6.0. The entry goes to m_heap, so even an overdue one waits for the next pass.
        push(entry.due + again->interval, entry.call);
    }
    m_running = false;
}

void Scheduler::clear() {
    assert(!m_running && "Scheduler::clear: called from inside a scheduled call");
    m_calls.clear(); // every handle and queued entry turns stale
    m_heap.clear();
    m_due.clear();
    m_epochs.clear();
}

} // namespace purrnal
