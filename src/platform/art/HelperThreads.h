#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace purrnal {

/// Threads worth using for `pieces` independent pieces of work: the cores this process may run on, at most
/// `most`, at most one a piece, at least one.
size_t threadsFor(size_t pieces, size_t most = 8);

/// Threads that share out work: started on first need, asleep between runs, ended with the object. One kept
/// for work done again and again (every frame's picture copies) makes a run cost a wake-up rather than
/// starting threads; one made for a single run serves one-off work. One caller at a time.
class HelperThreads {
public:
    HelperThreads() = default;
    ~HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    /// Runs work() on this thread and on `threads` - 1 helpers at the same time, and returns when all have
    /// returned. A system that gives no more threads leaves the work to those there are, so callers share
    /// their pieces through a common counter rather than in fixed parts.
    void run(size_t threads, const std::function<void()>& work) { run(threads, work, work); }
    /// The same, with `helper` on the helpers and `here` on this thread (one that has state of its own to
    /// use, as the catalogue's text painter).
    void run(size_t threads, const std::function<void()>& helper, const std::function<void()>& here);

private:
    // Serves every round after `served` that wants helper `index`, until the object ends.
    void serve(size_t index, uint64_t served);

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::vector<std::jthread> m_threads;
    const std::function<void()>* m_work = nullptr;
    uint64_t m_round = 0;  // counts the runs; a helper wakes for one it has not served
    size_t m_wanted = 0;   // helpers taking part in this round: the first m_wanted
    size_t m_running = 0;  // of those, the ones not yet finished
    bool m_ending = false;
};

} // namespace purrnal
