/*
 * Shares work between the calling thread and helpers that sleep between rounds. A run publishes
 * the work, the helpers wanted and a new round number under the mutex, wakes them, does its own
 * part, then waits for the last helper to finish.
 */
#include "platform/art/HelperThreads.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

namespace purrnal {

size_t threadsFor(size_t pieces, size_t most) {
    // The cores this process may run on (a container or taskset may give it fewer than the machine has).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    size_t cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                       ? static_cast<size_t>(CPU_COUNT(&allowed))
                       : std::thread::hardware_concurrency();
    // The inner max covers hardware_concurrency returning 0, the outer one a call with no pieces.
    return std::max<size_t>(std::min({std::max<size_t>(cores, 1), most, pieces}), 1);
}

HelperThreads::~HelperThreads() {
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_threads.clear(); // joins
}

void HelperThreads::run(size_t threads, const std::function<void()>& helper,
                        const std::function<void()>& here) {
    size_t helpers = threads > 0 ? threads - 1 : 0;
    try {
        // A new helper counts the present round as served, and the round is raised only
        // afterwards, so it joins the coming one.
        while (m_threads.size() < helpers)
            m_threads.emplace_back([this, index = m_threads.size(), round = m_round] { serve(index, round); });
    } catch (const std::system_error&) {
    }
    {
        std::lock_guard lock(m_mutex);
        m_work = &helper;
        m_wanted = std::min(helpers, m_threads.size());
        m_running = m_wanted;
        ++m_round;
    }
    m_wake.notify_all();
    here();
    std::unique_lock lock(m_mutex);
    // The helpers call the work through a pointer, so it must outlive this wait.
    m_done.wait(lock, [this] { return m_running == 0; });
    m_work = nullptr;
}

void HelperThreads::serve(size_t index, uint64_t served) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_ending || (m_round != served && index < m_wanted); });
        if (m_ending)
            return;
        served = m_round;
        const std::function<void()>* work = m_work;
        lock.unlock();
        (*work)();
        lock.lock();
        if (--m_running == 0)
            m_done.notify_one();
    }
}

} // namespace purrnal
