#pragma once

#include <string>

namespace rl {

// A decoded-on-demand sound file. A clip whose file is missing or unreadable
// has length 0 and plays nothing.
struct AudioClip {
  std::string name;
  std::string path;
  float lengthSeconds = 0.0f;

  bool IsPlayable() const { return lengthSeconds > 0.0f; }
};

}  // namespace rl
