#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/SlotMap.h"
#include "platform/time/OwnerEpochs.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <vector>

namespace purrnal {

class FrameClock;

/// Names one started routine, for stopping it. A plain value; stays harmless after the routine is gone.
struct RoutineHandle {
    SlotId id;
};

/// Runs the stepped routines and owns their frames. Every routine belongs to an owner node: once the node
/// is destroyed, or stopAll(owner) runs, the routine is never resumed again and its frame is freed when
/// its wait ends. The Runtime owns this service and calls resumeDue() once a frame; behaviours reach it
/// as a service. Routines keep running while their owner is inactive.
///
/// A routine resumed by resumeDue that waits again, even for 0 seconds, resumes in a later frame. Due
/// routines resume next-frame waits first, then game-time waits by due time, then real-time waits by
/// due time; ties in the order the waits began. Per frame only the due routines are looked at.
class Routines {
public:
    /// A service on `clock`, which must outlive it.
    explicit Routines(const FrameClock& clock);
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    /// Frees every routine frame still held.
    ~Routines();

    /// Takes `routine` over and runs it at once up to its first wait (or its end). `owner` must be a live
    /// node. May be called from inside a routine.
    RoutineHandle start(NodeRef owner, Routine routine);
    /// Stops one routine: it is not resumed again and its frame is freed (after it suspends, when a
    /// routine stops itself). No-op once it is gone.
    void stop(RoutineHandle handle);
    /// Stops every routine `owner` has started so far; routines it starts afterwards run.
    void stopAll(NodeRef owner);
    /// True while the routine will still be resumed: not ended, not stopped, its owner alive.
    bool running(RoutineHandle handle) const;

    /// Seconds until the first wait ends (0 for a routine waiting for the next frame; a stopped one may
    /// still count), infinity with none.
    double secondsToNextResume() const;
    /// Resumes the routines whose wait has ended by the clock's frame. Called by the Runtime once a
    /// frame; never from inside a routine.
    void resumeDue();
    /// Frees every routine. The Runtime calls it before freeing the scene whose nodes own them; never
    /// from inside a routine.
    void clear();

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    struct Slot {
        Handle routine;
        NodeRef owner;
        uint32_t epoch = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct Entry {
        double due; // seconds of game or real time; the frame count for a next-frame wait
        uint64_t sequence;
        SlotId routine;
    };

    void resume(SlotId id);
    void queue(SlotId id, Wait wait);
    void release(SlotId id);
    static void takeDue(std::vector<Entry>& heap, double now, std::vector<Entry>& out);

    const FrameClock& m_clock;
    SlotMap<Slot> m_slots; // a routine's id turns stale when it is freed, and so do its queued entries
    std::vector<Entry> m_nextFrame; // in the order the waits began
    std::vector<Entry> m_gameHeap;
    std::vector<Entry> m_realHeap;
    std::vector<Entry> m_due;
    OwnerEpochs m_epochs;
    uint64_t m_nextSequence = 0;
    int m_depth = 0; // routines being resumed, nested when one starts another
};

} // namespace purrnal
