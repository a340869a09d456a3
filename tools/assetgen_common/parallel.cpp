/*
 * Spreads indexed work over threads that draw the next index from one shared counter, so a slow
 * item holds up only its own thread. The thread count is settled first, from the environment or
 * the core count, and parallelFor returns after the threads are joined.
 */
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dz::assetgen {

namespace {

// A positive count, or 0.
unsigned countOf(std::string_view text) {
    unsigned n = 0;
    for (char c : text) {
        // The limit is tested before each multiplication, so n stays at or below 1000009 and
        // cannot overflow.
        if (c < '0' || c > '9' || n > 100000)
            return 0;
        n = n * 10 + static_cast<unsigned>(c - '0');
    }
    return n;
}

}  // namespace

unsigned buildJobs(const char* jobs, const char* makeFlags, unsigned cores) {
    if (jobs) {
        if (unsigned n = countOf(jobs))
            return n;
    }
    if (makeFlags) {
        // GNU make passes its limit on to the commands it runs as " -jN --jobserver-auth=...".
        std::istringstream words(makeFlags);
        for (std::string w; words >> w;) {
            // A bare "-j" carries no number and is passed over.
            if (w.starts_with("-j") && w.size() > 2) {
                if (unsigned n = countOf(std::string_view(w).substr(2)))
                    return n;
            }
        }
    }
    // The core count may be reported as 0 when it is unknown.
    return std::max(1u, cores);
}

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& fn, unsigned threads) {
    if (threads == 0)
        threads = buildJobs(std::getenv("DZ_JOBS"), std::getenv("MAKEFLAGS"),
                            std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            fn(i);
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so the pool holds one thread less.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (auto& t : pool)
        t.join();
}

}  // namespace dz::assetgen
