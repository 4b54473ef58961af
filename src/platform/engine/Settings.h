#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rl {

// Settings of the build (link addresses, the ads network's knobs, the font),
// read from the content folder's settings.json: one flat object of texts and
// numbers. A missing or malformed entry reads as the caller's default.
class Settings {
 public:
  // Replaces the settings with the file's; false with a reason when it cannot be read.
  static bool Load(const std::string& path, std::string& error);
  static std::string GetText(std::string_view key, std::string_view defaultValue = {});
  static float GetNumber(std::string_view key, float defaultValue = 0.0f);
  static void Set(std::string_view key, std::string value);
  static void Clear();
};

}  // namespace rl
