#include "platform/art/HelperThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace purrnal {
namespace {

// Every run calls the work once on each thread it asks for (this one included) and returns after all
// have returned, however the number of threads goes up and down from run to run.
TEST(HelperThreads, EachRunCallsTheWorkOnceAThreadAndWaitsForAll) {
    HelperThreads helpers;
    for (size_t threads : {4u, 2u, 8u, 1u, 0u, 3u, 8u}) {
        std::atomic<int> calls = 0, finished = 0;
        std::mutex mutex;
        std::set<std::thread::id> ids;
        helpers.run(threads, [&] {
            ++calls;
            {
                std::lock_guard lock(mutex);
                ids.insert(std::this_thread::get_id());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++finished;
        });
        size_t wanted = std::max<size_t>(threads, 1);
        EXPECT_EQ(calls.load(), static_cast<int>(wanted)) << threads << " threads";
        EXPECT_EQ(finished.load(), calls.load()) << threads << " threads: returned before the work ended";
        EXPECT_EQ(ids.size(), wanted) << threads << " threads";
    }
}

} // namespace
} // namespace purrnal
