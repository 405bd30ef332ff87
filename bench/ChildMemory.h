#pragma once

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace purrnal {

/// This process's resident memory in MiB (0 when /proc cannot be read).
inline double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Runs `work` in a forked child and returns how much the child's resident memory grew (MiB); -1 on failure
/// or when `work` returns false.
template <class Work> double growthInChild(Work&& work) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        const double before = residentMiB();
        const bool ok = work();
        const double growth = ok ? residentMiB() - before : -1;
        (void)!::write(pipe[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(pipe[1]);
    double growth = -1;
    if (::read(pipe[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(pipe[0]);
    ::waitpid(pid, nullptr, 0);
    return growth;
}

} // namespace purrnal
