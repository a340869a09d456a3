/*
 * Checks how the thread count is chosen from a job setting, make's flags and the core count, and
 * that the parallel loop runs each index exactly once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "parallel.h"

namespace dz::assetgen {
namespace {

TEST(ParallelFor, TheThreadsFollowTheBuildsJobs) {
    struct Case {
        const char* jobs;
        const char* makeFlags;
        unsigned cores;
        unsigned expected;
    };
    // The job setting wins over make's flags, and those over the cores; "0" counts as unset, so
    // the last row gives 4.
    const Case cases[] = {
        {"3", " -j6 --jobserver-auth=3,4", 15, 3},  // set outright
        {"", " -j6 --jobserver-auth=3,4", 15, 6},   // set but empty: make's -j
        {"many", "-j2", 15, 2},                     // not a number
        {nullptr, "-k -j12 --jobserver-auth=fifo:/tmp/x", 15, 12},
        {nullptr, " -j --jobserver-auth=3,4", 15, 15},  // make without a limit
        {nullptr, "", 15, 15},
        {nullptr, nullptr, 0, 1},  // the machine does not say
        {"0", nullptr, 4, 4},
    };
    for (const Case& c : cases) {
        // Null is swapped for "unset" because a std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(c.jobs ? c.jobs : "unset") + " / " +
                     (c.makeFlags ? c.makeFlags : "unset"));
        EXPECT_EQ(buildJobs(c.jobs, c.makeFlags, c.cores), c.expected);
    }
}

TEST(ParallelFor, RunsEveryIndexOnce) {
    // Atomic, since several threads may count at once.
    std::vector<std::atomic<int>> runs(100);
    parallelFor(
        runs.size(), [&](std::size_t i) { ++runs[i]; }, 3);
    for (const auto& r : runs)
        EXPECT_EQ(r.load(), 1);
}

}  // namespace
}  // namespace dz::assetgen
