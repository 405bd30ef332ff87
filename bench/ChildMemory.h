#pragma once

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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

/// In a measuring child program: runs `work` and prints how much this process's resident memory grew (MiB)
/// for growthInProgram; returns the process's exit status.
template <class Work> int reportGrowth(Work&& work) {
    const double before = residentMiB();
    if (!work())
        return 1;
    std::printf("%.6f\n", residentMiB() - before);
    return 0;
}

/// Runs `args` (a program that ends with reportGrowth) as a fresh process and returns the growth it
/// printed (MiB); -1 on failure. A fresh process starts from nothing that the benchmarks run before it
/// left resident, unlike a forked child.
inline double growthInProgram(std::vector<std::string> args) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string out;
    char buffer[64];
    for (ssize_t n; spawned && (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (!spawned || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return out.empty() ? -1 : std::strtod(out.c_str(), nullptr);
}

} // namespace purrnal
