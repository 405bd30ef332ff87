#include "platform/art/SideBySide.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace purrnal {

size_t threadsFor(size_t pieces, size_t most) {
    size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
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
