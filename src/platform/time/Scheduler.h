#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/SlotMap.h"
#include "platform/time/OwnerEpochs.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace purrnal {

class FrameClock;

/// Names one scheduled call, for cancelling it. A plain value; stays harmless after the call is gone.
struct CallHandle {
    SlotId id;
};

/// Delayed and repeating calls on game time. Every call belongs to an owner node and is dropped, never
/// made, once that node is destroyed or cancelAll(owner) runs. The Runtime owns the scheduler and runs
/// runDue() once a frame; behaviours reach it as a service.
///
/// A call is due in the first frame whose time reaches the time it was scheduled at plus its delay (see
/// timeReached). Calls due in one frame run in order of due time, ties in the order they were scheduled.
/// A call scheduled while due calls run is never made in that same pass, even with a delay of 0.
/// A repeating call is rescheduled from its due time, so it does not drift; it runs at most once a frame
/// and catches up one run a frame when frames are longer than its interval. Calls keep running while
/// their owner is inactive. Per frame the scheduler works only on what is due: queued calls sit in a
/// min-heap by due time, cancels are lazy, and an owner is looked at only when one of its calls is due.
class Scheduler {
public:
    /// A scheduler on `clock`, which must outlive it.
    explicit Scheduler(const FrameClock& clock);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `call` once, `delay` seconds of game time from this frame (a negative delay counts as 0). The
    /// scheduler owns `call` until it runs or is dropped. `owner` must be a live node.
    CallHandle after(NodeRef owner, double delay, std::function<void()> call);
    /// Calls `call` `firstDelay` seconds from this frame, then every `interval` (> 0) seconds, until it is
    /// cancelled or its owner is gone. `owner` must be a live node.
    CallHandle every(NodeRef owner, double firstDelay, double interval, std::function<void()> call);
    /// Cancels one call (a repeating one may cancel itself); frees it at once. No-op once it is gone.
    void cancel(CallHandle handle);
    /// Cancels every call `owner` has scheduled so far; calls it schedules afterwards are kept.
    void cancelAll(NodeRef owner);
    /// True while the call will still be made: not run (if once), not cancelled, its owner alive.
    bool pending(CallHandle handle) const;

    /// The game time of the earliest queued call (a cancelled one may still count), infinity with none.
    double nextDue() const { return m_heap.empty() ? INFINITY : m_heap.front().due; }
    /// Runs the calls due at the clock's time. Called by the Runtime once a frame; never from a call.
    void runDue();
    /// Drops every call. The Runtime calls it before freeing the scene whose nodes own them; never
    /// from inside a call.
    void clear();

private:
    struct Call {
        NodeRef owner;
        std::function<void()> function;
        double interval = 0; // 0 for a call made once
        uint32_t epoch = 0;
    };
    struct Entry {
        double due;
        uint64_t sequence;
        SlotId call;
    };

    CallHandle schedule(NodeRef owner, double delay, double interval, std::function<void()> call);
    void push(double due, SlotId call);
    void release(SlotId call);

    const FrameClock& m_clock;
    SlotMap<Call> m_calls; // a call's id turns stale when it is freed, and so do its queued entries
    std::vector<Entry> m_heap;
    std::vector<Entry> m_due; // this frame's due entries, kept to reuse its storage
    OwnerEpochs m_epochs;
    uint64_t m_nextSequence = 0;
    bool m_running = false;
};

} // namespace purrnal
