/*
 * Keeps one process-wide map of settings, with every value held as text whatever its JSON type.
 * Load fills it, and GetNumber parses the text on each call, so a number given to Set as text
 * works too.
 */
#include "platform/engine/Settings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/engine/ContentFiles.h"

namespace rl {
namespace {

// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

}  // namespace

bool Settings::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!ContentFiles::Read(path, text)) {
    error = path + ": cannot read the settings";
    return false;
  }
  // No exceptions: bad JSON comes back as a discarded value. The old settings are cleared only
  // after this check, so a failed read keeps them.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": expected one JSON object of settings";
    return false;
  }
  Values().clear();
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      Values()[key] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      Values()[key] = value.is_boolean() ? (value.get<bool>() ? "1" : "0") : value.dump();
    } else {
      // The entry is left out and loading goes on; with several, error names the last.
      error = path + ": /" + key + ": expected a text or a number";
    }
  }
  return error.empty();
}

std::string Settings::GetText(std::string_view key, std::string_view defaultValue) {
  auto it = Values().find(key);
  return it == Values().end() ? std::string(defaultValue) : it->second;
}

float Settings::GetNumber(std::string_view key, float defaultValue) {
  auto it = Values().find(key);
  if (it == Values().end()) return defaultValue;
  float value = defaultValue;
  const std::string& text = it->second;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12" gives 12, but "12px" stops early and gives the default.
  return ec == std::errc() && ptr == text.data() + text.size() ? value : defaultValue;
}

void Settings::Set(std::string_view key, std::string value) {
  Values()[std::string(key)] = std::move(value);
}
void Settings::Clear() {
  Values().clear();
}

}  // namespace rl
