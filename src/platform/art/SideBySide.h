#pragma once

#include <cstddef>
#include <functional>

namespace purrnal {

/// Threads worth using for `pieces` independent pieces of work: the cores, at most `most`, at most one a
/// piece, at least one.
size_t threadsFor(size_t pieces, size_t most = 8);

/// Runs `helper` on `threads` - 1 new threads and `here` on this one at the same time, and returns when all
/// have returned. A system that gives no more threads leaves the work to those there are, so callers share
/// their pieces through a common counter rather than in fixed parts.
void sideBySide(size_t threads, const std::function<void()>& helper, const std::function<void()>& here);

} // namespace purrnal
