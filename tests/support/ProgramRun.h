#pragma once

#include <string>

namespace purrnal {

/// What a run of the built program printed and how it ended.
struct ProgramRun {
    int status;
    /// Its standard output and error, joined.
    std::string output;
};

/// Runs a shell command line and waits for it to end.
ProgramRun runCommand(const std::string& command);
/// Runs the program with a shell-quoted argument string and waits for it to end.
ProgramRun runProgram(const std::string& arguments);

} // namespace purrnal
