/*
 * Forks, runs the body in the child and carries its string back over a pipe, which the parent
 * reads to the end before reaping the child.
 */
#include "support/ChildProcess.h"

#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace purrnal {

std::string runInChild(const std::function<std::string()>& body) {
    int report[2];
    if (::pipe(report) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& e) {
            result = std::string("unexpected exception: ") + e.what();
        }
        (void)!::write(report[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string result;
    char buffer[256];
    // Reading comes before waitpid because a report larger than the pipe's capacity would block
    // the child in write while the parent waited for it to exit.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        result += " (the child died with signal " + std::to_string(WTERMSIG(status)) + ")";
    return result;
}

} // namespace purrnal
