#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Studio.h"

namespace rl::assetgen {

// A list of independent painting and synthesis jobs, run on a few threads.
// Every job writes its own files, so the output does not depend on the order they finish in.
class JobQueue {
 public:
  using Job = std::function<void(Studio&)>;

  void Add(std::string label, Job job);
  // Runs everything; the first failure is rethrown once all threads have stopped.
  void RunAll(Studio& studio, int threads);
  std::size_t Size() const { return jobs_.size(); }

 private:
  struct Entry {
    std::string label;
    Job job;
  };
  std::vector<Entry> jobs_;
};

}  // namespace rl::assetgen
