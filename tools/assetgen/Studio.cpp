/*
 * Passes pictures to the writer and keeps a small copy of each for later listing.
 */
#include "Studio.h"

#include <algorithm>

#include "Resample.h"

namespace rl::assetgen {

namespace {
constexpr int kThumbWidth = 150;
constexpr int kThumbHeight = 96;
}  // namespace

void Studio::Save(const std::string& name, const Canvas& canvas) {
  writer_.SavePng(name, canvas);
  Thumbnail thumb{name, canvas.Width(), canvas.Height(), FitInto(canvas, kThumbWidth, kThumbHeight)};
  // Only the append is locked; the slower writing and scaling happen before it.
  const std::lock_guard<std::mutex> lock(mutex_);
  thumbnails_.push_back(std::move(thumb));
}

std::vector<Thumbnail> Studio::Thumbnails() const {
  std::vector<Thumbnail> all;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    all = thumbnails_;
  }
  // Jobs can finish in varying order, so sorting keeps the list repeatable.
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return all;
}

}  // namespace rl::assetgen
