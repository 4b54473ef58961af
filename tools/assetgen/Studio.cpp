#include "Studio.h"

namespace rl::assetgen {

void Studio::Save(const std::string& name, const Canvas& canvas) {
  if (text_.TakeMissed()) withoutText_.push_back(name);
  writer_.SavePng(name, canvas);
}

}  // namespace rl::assetgen
