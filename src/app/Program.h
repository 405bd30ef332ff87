#pragma once

#include <string>
#include <vector>

namespace purrnal {

/// The whole program for a command line (without the program name); returns the exit status.
int runProgram(const std::vector<std::string>& args);

} // namespace purrnal
