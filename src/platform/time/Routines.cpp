#include "platform/time/Routines.h"

#include "platform/time/DueOrder.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace purrnal {

Routines::Routines(const FrameClock& clock) : m_clock(clock) {}

Routines::~Routines() {
    for (Slot& s : m_slots) {
        if (s.routine)
            s.routine.destroy();
    }
}

RoutineHandle Routines::start(NodeRef owner, Routine routine) {
    assert(owner && "Routines::start: a routine needs a live owner node");
    Handle handle = routine.release();
    assert(handle && "Routines::start: this Routine was moved from");
    handle.promise().owner = owner;
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[slot];
    s.routine = handle;
    s.owner = owner;
    s.epoch = m_epochs.enter(owner);
    s.running = false;
    s.stopRequested = false;
    RoutineHandle result{slot, s.generation};
    resume(slot);
    return result;
}

void Routines::resume(uint32_t slot) {
    Handle routine = m_slots[slot].routine;
    m_slots[slot].running = true;
    ++m_depth;
    routine.resume();
    --m_depth;
    // Fetch the slot again: the routine may have started others, which can grow m_slots.
    Slot& s = m_slots[slot];
    s.running = false;
    if (routine.done() || s.stopRequested || !m_epochs.current(s.owner, s.epoch))
        release(slot);
    else
        queue(slot, routine.promise().wait);
}

void Routines::queue(uint32_t slot, Wait wait) {
    Entry entry{0, m_nextSequence++, slot, m_slots[slot].generation};
    switch (wait.kind) {
    case Wait::Kind::NextFrame:
        entry.due = static_cast<double>(m_clock.frameCount());
        m_nextFrame.push_back(entry);
        return;
    case Wait::Kind::Seconds:
        entry.due = m_clock.time() + std::max(wait.seconds, 0.0);
        m_gameHeap.push_back(entry);
        std::push_heap(m_gameHeap.begin(), m_gameHeap.end(), DueLater{});
        return;
    case Wait::Kind::RealSeconds:
        entry.due = m_clock.realTimeSinceStartup() + std::max(wait.seconds, 0.0);
        m_realHeap.push_back(entry);
        std::push_heap(m_realHeap.begin(), m_realHeap.end(), DueLater{});
        return;
    }
}

void Routines::release(uint32_t slot) {
    Slot& s = m_slots[slot];
    Handle routine = s.routine;
    m_epochs.leave(s.owner);
    s.routine = {};
    s.owner = {};
    s.stopRequested = false;
    ++s.generation; // queued entries of this slot turn stale
    m_freeSlots.push_back(slot);
    // Last: the frame's locals are destroyed here, and their destructors may reach this service.
    routine.destroy();
}

void Routines::stop(RoutineHandle handle) {
    if (handle.slot >= m_slots.size())
        return;
    Slot& s = m_slots[handle.slot];
    if (!s.routine || s.generation != handle.generation)
        return;
    if (s.running)
        s.stopRequested = true; // freed once it suspends; its frame is in use now
    else
        release(handle.slot);
}

void Routines::stopAll(NodeRef owner) {
    m_epochs.cancelAll(owner);
}

bool Routines::running(RoutineHandle handle) const {
    if (handle.slot >= m_slots.size())
        return false;
    const Slot& s = m_slots[handle.slot];
    return s.routine && s.generation == handle.generation && !s.stopRequested && s.owner &&
           m_epochs.current(s.owner, s.epoch);
}

void Routines::takeDue(std::vector<Entry>& heap, double now, std::vector<Entry>& out) {
    while (!heap.empty() && timeReached(now, heap.front().due)) {
        std::pop_heap(heap.begin(), heap.end(), DueLater{});
        out.push_back(heap.back());
        heap.pop_back();
    }
}

double Routines::secondsToNextResume() const {
    if (!m_nextFrame.empty())
        return 0;
    double next = INFINITY;
    if (!m_gameHeap.empty())
        next = std::min(next, m_gameHeap.front().due - m_clock.time());
    if (!m_realHeap.empty())
        next = std::min(next, m_realHeap.front().due - m_clock.realTimeSinceStartup());
    return std::max(0.0, next);
}

void Routines::resumeDue() {
    assert(m_depth == 0 && "Routines::resumeDue: called from inside a routine");
    // Take the due entries out first: a routine that waits again is queued for a later frame.
    m_due.clear();
    auto frame = static_cast<double>(m_clock.frameCount());
    size_t dueFrames = 0;
    while (dueFrames < m_nextFrame.size() && m_nextFrame[dueFrames].due < frame)
        m_due.push_back(m_nextFrame[dueFrames++]);
    m_nextFrame.erase(m_nextFrame.begin(), m_nextFrame.begin() + static_cast<ptrdiff_t>(dueFrames));
    takeDue(m_gameHeap, m_clock.time(), m_due);
    takeDue(m_realHeap, m_clock.realTimeSinceStartup(), m_due);

    for (size_t i = 0; i < m_due.size(); ++i) {
        const Entry entry = m_due[i];
        if (!isCurrent(entry))
            continue; // stopped
        const Slot& s = m_slots[entry.slot];
        if (!s.owner || !m_epochs.current(s.owner, s.epoch))
            release(entry.slot);
        else
            resume(entry.slot);
    }
}

void Routines::clear() {
    assert(m_depth == 0 && "Routines::clear: called from inside a routine");
    for (uint32_t slot = 0; slot < m_slots.size(); ++slot) {
        if (m_slots[slot].routine)
            release(slot);
    }
    m_nextFrame.clear();
    m_gameHeap.clear();
    m_realHeap.clear();
    m_due.clear();
}

} // namespace purrnal
