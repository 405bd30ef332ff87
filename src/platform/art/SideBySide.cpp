#include "platform/art/SideBySide.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace purrnal {

size_t threadsFor(size_t pieces, size_t most) {
    // The cores this process may run on (a container or taskset may give it fewer than the machine has).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    size_t cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                       ? static_cast<size_t>(CPU_COUNT(&allowed))
                       : std::thread::hardware_concurrency();
    cores = std::max<size_t>(cores, 1);
    return std::max<size_t>(std::min({cores, most, pieces}), 1);
}

void sideBySide(size_t threads, const std::function<void()>& helper, const std::function<void()>& here) {
    std::vector<std::jthread> helpers;
    try {
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(helper);
    } catch (const std::system_error&) {
    }
    here();
}

} // namespace purrnal
