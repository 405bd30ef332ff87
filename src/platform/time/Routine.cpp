/*
 * Holds the parts of frame ownership kept out of line: assignment and destruction free the frame
 * held, and an exception leaving a routine aborts, naming its owner.
 */
#include "platform/time/Routine.h"

#include "platform/time/EscapedException.h"

namespace purrnal {

void Routine::promise_type::unhandled_exception() noexcept {
    abortOnEscapedException("a stepped routine", owner);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = other.release();
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle)
        m_handle.destroy();
}

} // namespace purrnal
