/*
 * Runs a list of jobs on one to four threads, the caller's own among them, and returns once all
 * have finished.
 */
#include "jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace assetc {

void runJobs(std::vector<std::function<void()>>& jobs) {
    // hardware_concurrency may report 0, which the clamp turns into 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The shared counter hands each index to one worker only.
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

}  // namespace assetc
