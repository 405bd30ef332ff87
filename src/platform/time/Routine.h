#pragma once

#include "platform/scene/NodeRef.h"

#include <coroutine>

namespace purrnal {

/// What a stepped routine waits for; made by waitSeconds, waitRealSeconds and nextFrame.
struct Wait {
    enum class Kind { Seconds, RealSeconds, NextFrame };
    Kind kind = Kind::NextFrame;
    double seconds = 0;

    bool await_ready() const noexcept { return false; }
    template <class Promise> void await_suspend(std::coroutine_handle<Promise> routine) const noexcept {
        routine.promise().wait = *this;
    }
    void await_resume() const noexcept {}
};

/// `co_await waitSeconds(s)`: resumes in the first frame whose game time is `s` seconds past now.
inline Wait waitSeconds(double seconds) {
    return {Wait::Kind::Seconds, seconds};
}
/// `co_await waitRealSeconds(s)`: the same on real time, which runs on while the app is paused.
inline Wait waitRealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
/// `co_await nextFrame()`: resumes in the next frame.
inline Wait nextFrame() {
    return {};
}

/// A stepped routine: a coroutine that runs over several frames, suspending at each `co_await` of a Wait
/// (nothing else can be awaited). Write it as a function returning Routine and hand the result to
/// Routines::start, which owns it from then on. A Routine never started frees its frame unrun.
///
/// A routine must not let an exception escape: one that does ends the program with a message naming the
/// routine's owner node (nobody could handle it from inside the frame loop).
class Routine {
public:
    struct promise_type {
        Wait wait;
        NodeRef owner;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        Wait await_transform(Wait wait) noexcept { return wait; }
    };

    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    std::coroutine_handle<promise_type> release() {
        auto handle = m_handle;
        m_handle = {};
        return handle;
    }

    std::coroutine_handle<promise_type> m_handle;
};

} // namespace purrnal
