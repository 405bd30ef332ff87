#pragma once

#include <functional>
#include <string>

namespace purrnal {

/// Runs `body` in a forked copy of this process and returns what it reports ("" when all went well). The
/// child ends with _exit, so it never runs the test framework's or the store's clean-up of the parent; an
/// exception in `body` and a child that dies are reported too. Fork before this process opens the store
/// the child uses: SQLite state copied by fork would make the child see this process's locks as its own.
std::string runInChild(const std::function<std::string()>& body);

} // namespace purrnal
