/*
 * Spreads jobs over threads with one shared atomic counter: each worker takes the next index until
 * `count` is reached, so a long job holds up only its own thread.
 */
#include "parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace dz::soundgen {

void runParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            job(i);
        }
    };
    // The caller works too, so 3 jobs on 8 cores start two extra threads. hardware_concurrency may
    // return 0, hence the minimum of 1.
    const std::size_t threads =
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    // When this returns, `pool` is destroyed and each jthread joins, so all jobs are done before
    // the caller goes on.
    worker();
}

}  // namespace dz::soundgen
