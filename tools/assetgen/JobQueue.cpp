/*
 * Collects labelled jobs and runs them on several threads that take indexes from one shared atomic
 * counter, so no job runs twice. Jobs have to be added before RunAll starts, because the list is
 * read without a lock.
 */
#include "JobQueue.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace rl::assetgen {

void JobQueue::Add(std::string label, Job job) {
  jobs_.push_back({std::move(label), std::move(job)});
}

void JobQueue::RunAll(Studio& studio, int threads) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  std::string firstError;
  auto work = [&] {
    for (std::size_t i = next++; i < jobs_.size() && !failed; i = next++) {
      try {
        jobs_[i].job(studio);
      } catch (const std::exception& e) {
        const std::lock_guard<std::mutex> lock(errorMutex);
        // The exchange lets the first failure alone set the message.
        if (!failed.exchange(true)) firstError = jobs_[i].label + ": " + e.what();
      }
    }
  };
  const int count = std::clamp(threads, 1, 64);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too.
  for (int t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (failed) throw std::runtime_error(firstError);
}

}  // namespace rl::assetgen
