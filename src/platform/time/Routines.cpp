/*
 * Drives coroutines from slots and three queues: start inserts a slot and resumes it at once, and
 * resume then either frees it or hands its wait to queue. Once a frame, resumeDue moves the ended
 * waits into m_due and resumes them in that order. Queue entries hold only slot ids, so stopping a
 * routine leaves its entry behind to be skipped. Owner epochs let stopAll invalidate routines
 * without searching for them; their frames are freed when they next come up.
 */
#include "platform/time/Routines.h"

#include "platform/time/DueOrder.h"
#include "platform/time/FrameClock.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace purrnal {

Routines::Routines(const FrameClock& clock) : m_clock(clock) {}

Routines::~Routines() {
    for (SlotId id : m_slots.ids())
        m_slots.get(id)->routine.destroy();
}

RoutineHandle Routines::start(NodeRef owner, Routine routine) {
    assert(owner && "Routines::start: a routine needs a live owner node");
    Handle handle = routine.release();
    assert(handle && "Routines::start: this Routine was moved from");
    // The owner must be in the promise before the first resume, since unhandled_exception reads it
    // if the body throws.
    handle.promise().owner = owner;
    uint32_t epoch = m_epochs.enter(owner);
    SlotId id = m_slots.insert({handle, owner, epoch});
    resume(id);
    return {id};
}

void Routines::resume(SlotId id) {
    Handle routine = m_slots.get(id)->routine;
    m_slots.get(id)->running = true;
    ++m_depth;
    routine.resume();
    --m_depth;
    // Fetch the slot again: the routine may have started others, which can grow m_slots.
    Slot& s = *m_slots.get(id);
    s.running = false;
    // final_suspend keeps a finished frame alive, so done() can be asked here and release can
    // destroy it. A routine that stopped itself has also suspended by now.
    if (routine.done() || s.stopRequested || !m_epochs.current(s.owner, s.epoch))
        release(id);
    else
        queue(id, routine.promise().wait);
}

void Routines::queue(SlotId id, Wait wait) {
    Entry entry{0, m_nextSequence++, id};
    switch (wait.kind) {
    case Wait::Kind::NextFrame:
        // Stamped with the current count: a wait begun in frame 7 has due 7 and fails the `due <
        // frame` test in resumeDue until the count reaches 8.
        entry.due = static_cast<double>(m_clock.frameCount());
        m_nextFrame.push_back(entry);
        return;
    case Wait::Kind::Seconds:
        // A negative wait counts as 0, so the due time is not before the moment the wait began.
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

void Routines::release(SlotId id) {
    Slot& s = *m_slots.get(id);
    // Copy the handle before the erase, which ends the slot `s` refers to.
    Handle routine = s.routine;
    m_epochs.leave(s.owner);
    m_slots.erase(id); // queued entries of this routine turn stale
    // Last: the frame's locals are destroyed here, and their destructors may reach this service.
    routine.destroy();
}

void Routines::stop(RoutineHandle handle) {
    Slot* s = m_slots.get(handle.id);
    if (!s)
        return;
    if (s->running)
        s->stopRequested = true; // freed once it suspends; its frame is in use now
    else
        release(handle.id);
}

void Routines::stopAll(NodeRef owner) {
    m_epochs.cancelAll(owner);
}

bool Routines::running(RoutineHandle handle) const {
    const Slot* s = m_slots.get(handle.id);
    return s && !s->stopRequested && s->owner && m_epochs.current(s->owner, s->epoch);
}

void Routines::takeDue(std::vector<Entry>& heap, double now, std::vector<Entry>& out) {
    while (!heap.empty() && timeReached(now, heap.front().due)) {
        // pop_heap moves the earliest entry to the back, so `out` receives the entries in due
        // order.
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
    // An overdue wait gives a negative difference: due 12.0 at time 12.5 is -0.5, returned as 0.
    // With both heaps empty, infinity passes through.
    return std::max(0.0, next);
}

void Routines::resumeDue() {
    assert(m_depth == 0 && "Routines::resumeDue: called from inside a routine");
    // Take the due entries out first: a routine that waits again is queued for a later frame.
    m_due.clear();
    auto frame = static_cast<double>(m_clock.frameCount());
    size_t dueFrames = 0;
    // Entries are appended in frame order, so the due ones form a prefix and the scan can stop at
    // the first that isn't due.
    while (dueFrames < m_nextFrame.size() && m_nextFrame[dueFrames].due < frame)
        m_due.push_back(m_nextFrame[dueFrames++]);
    m_nextFrame.erase(m_nextFrame.begin(), m_nextFrame.begin() + static_cast<ptrdiff_t>(dueFrames));
    takeDue(m_gameHeap, m_clock.time(), m_due);
    takeDue(m_realHeap, m_clock.realTimeSinceStartup(), m_due);

    for (size_t i = 0; i < m_due.size(); ++i) {
        const Entry entry = m_due[i];
        const Slot* s = m_slots.get(entry.routine);
        if (!s)
            continue; // stopped
        if (!s->owner || !m_epochs.current(s->owner, s->epoch))
            release(entry.routine);
        else
            resume(entry.routine);
    }
}

void Routines::clear() {
    assert(m_depth == 0 && "Routines::clear: called from inside a routine");
    for (SlotId id : m_slots.ids()) {
        if (m_slots.contains(id)) // a frame's destructor may have stopped another
            release(id);
    }
    m_nextFrame.clear();
    m_gameHeap.clear();
    m_realHeap.clear();
    m_due.clear();
}

} // namespace purrnal
