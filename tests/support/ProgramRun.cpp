/*
 * Runs command lines through the shell and collects what they print until end of file, then their
 * exit status.
 */
#include "support/ProgramRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace purrnal {

ProgramRun runProgram(const std::string& arguments) {
    return runCommand(std::string("'") + PURRNAL_BINARY + "' " + arguments);
}

ProgramRun runCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    // An exit with 3 gives 3; a shell ended by a signal has no exit code and gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace purrnal
