#pragma once

#include "platform/scene/NodeRef.h"

namespace purrnal {

/// Ends the program with a message naming the work and its owner node, for an exception that escaped a
/// delayed call or a stepped routine. Call only from inside a catch block (or unhandled_exception()).
/// Scheduled work runs from the frame, where nobody could handle the exception, so none may escape it.
[[noreturn]] void abortOnEscapedException(const char* work, NodeRef owner);

} // namespace purrnal
