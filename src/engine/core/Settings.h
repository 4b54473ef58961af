#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rl {

// Settings of the build (link addresses, the ads network's knobs, the font),
// read from the content folder's settings.json: one flat object of texts and
// numbers. Known keys are checked at load (type, range, address form); a value
// refused there, like a missing one, reads as the caller's default.
class Settings {
 public:
  // Replaces the settings with the file's; false with one line per fault (file,
  // key or line and column, what was expected) when it cannot be read whole.
  static bool Load(const std::string& path, std::string& error);
  static std::string GetText(std::string_view key, std::string_view defaultValue = {});
  static float GetNumber(std::string_view key, float defaultValue = 0.0f);
  static void Set(std::string_view key, std::string value);
  static void Clear();
  // "http://host/..." or "https://host/...", nothing that a browser would read otherwise.
  static bool IsWebAddress(std::string_view text);
};

}  // namespace rl
