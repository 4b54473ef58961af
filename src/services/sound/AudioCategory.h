#pragma once

#include <string_view>

namespace rl {

// Every track belongs to one category; each category has its own global volume.
enum class AudioCategory { Music, Sound, UISound };

constexpr std::string_view CategoryName(AudioCategory category) {
  switch (category) {
    case AudioCategory::Music:
      return "music";
    case AudioCategory::Sound:
      return "sound";
    case AudioCategory::UISound:
      return "ui";
  }
  return "unknown";
}

}  // namespace rl
