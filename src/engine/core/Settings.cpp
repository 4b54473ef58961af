/*
 * Loads a flat JSON object of settings into one process-wide map of strings and answers lookups
 * from it. Load finds the rule for each key and passes the value through Checked, which gives
 * either the text to store or a reason for refusing it; reasons are gathered, so one bad key does
 * not cost the others. Numbers stay text in the map and are parsed again at each GetNumber.
 * Nothing here locks the map.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "engine/core/TextPosition.h"

namespace rl {
namespace {

using nlohmann::json;

// Built on first use, so it exists even for a call made during static initialisation; std::less<>
// lets lookups take a string_view without making a string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

// What a known key takes; keys not listed take any text or number.
struct Rule {
  enum class Kind { Text, Address, Number, Whole, Flag };
  const char* key;
  Kind kind;
  double lo = 0.0;
  double hi = 0.0;
};

constexpr double kLongestWait = 600.0;
constexpr Rule kRules[] = {
    {"packageIdentifier", Rule::Kind::Text},
    {"fontPath", Rule::Kind::Text},
    {"storePageBase", Rule::Kind::Address},
    {"developerPageUrl", Rule::Kind::Address},
    {"privacyPolicyUrl", Rule::Kind::Address},
    {"ads.fillRate", Rule::Kind::Number, 0.0, 1.0},
    {"ads.interstitialCloseDelay", Rule::Kind::Number, 0.0, kLongestWait},
    {"ads.videoSeconds", Rule::Kind::Number, 0.5, kLongestWait},
    {"ads.loadSeconds", Rule::Kind::Number, 0.0, kLongestWait},
    {"ads.bannerReady", Rule::Kind::Flag},
    {"ads.seed", Rule::Kind::Whole, 0.0, 4294967295.0},
};

// Null means the key has no rule, and Checked then takes its loosest branch.
const Rule* RuleFor(const std::string& key) {
  for (const Rule& rule : kRules) {
    if (key == rule.key) return &rule;
  }
  return nullptr;
}

// Lists and objects nested deeper than this are named, not printed: printing
// recurses once a level, and a hostile file may nest thousands.
constexpr int kShownDepth = 16;

// Recursion goes at most `levels` calls below the first, however deep the value nests. With levels
// 1, [5] is within bounds and [[5]] is deeper.
bool DeeperThan(const json& value, int levels) {
  if (!value.is_structured()) return false;
  if (levels == 0) return true;
  for (const json& item : value) {
    if (DeeperThan(item, levels - 1)) return true;
  }
  return false;
}

std::string Shown(const json& value) {
  if (DeeperThan(value, kShownDepth)) {
    return std::string(value.is_array() ? "a list" : "an object") + " nested deeper than " +
           std::to_string(kShownDepth) + " levels";
  }
  std::string text = value.dump();
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// Whole values go through an integer because a stream's default six digits would print 4294967295
// as 4.29497e+09; 0.5 takes the stream path.
std::string Number(double value) {
  if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Range(const Rule& rule) {
  return Number(rule.lo) + " to " + Number(rule.hi);
}

// The stored text of an accepted value, or the reason it is refused (in `why`).
std::string Checked(const Rule* rule, const json& value, std::string& why) {
  if (rule == nullptr) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number()) return value.dump();
    why = "expected a text or a number, found " + Shown(value);
    return {};
  }
  switch (rule->kind) {
    case Rule::Kind::Text:
      if (value.is_string()) return value.get<std::string>();
      why = "expected a text, found " + Shown(value);
      return {};
    case Rule::Kind::Address:
      if (value.is_string() && Settings::IsWebAddress(value.get<std::string>())) return value.get<std::string>();
      why = "expected an address \"http(s)://host/...\", found " + Shown(value);
      return {};
    case Rule::Kind::Flag:
      if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
      // A number written as 1.0 is refused, since is_number_integer does not hold for
      // floating-point values.
      if (value.is_number_integer() && (value.get<long long>() == 0 || value.get<long long>() == 1))
        return value.dump();
      why = "expected 0 or 1, found " + Shown(value);
      return {};
    case Rule::Kind::Number:
    case Rule::Kind::Whole: {
      const bool whole = rule->kind == Rule::Kind::Whole;
      // A value that is not a number becomes NAN, fails isfinite and so shares the refusal message
      // of a number out of range.
      const double number = value.is_number() ? value.get<double>() : NAN;
      if (std::isfinite(number) && number >= rule->lo && number <= rule->hi &&
          (!whole || std::floor(number) == number)) {
        return value.dump();
      }
      why = std::string("expected ") + (whole ? "a whole number" : "a number") + " from " + Range(*rule) + ", found " +
            Shown(value);
      return {};
    }
  }
  return {};
}

}  // namespace

bool Settings::IsWebAddress(std::string_view text) {
  std::size_t at = 0;
  if (text.starts_with("https://")) {
    at = 8;
  } else if (text.starts_with("http://")) {
    at = 7;
  } else {
    return false;
  }
  const std::size_t slash = text.find('/', at);
  if (slash == std::string_view::npos || slash == at) return false;
  for (std::size_t i = at; i < slash; ++i) {
    const char c = text[i];
    const bool hostChar =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
    if (!hostChar) return false;
  }
  // Past the host, only blanks and control characters are refused; the cast keeps bytes above 0x7F
  // from comparing as negative and being refused too.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  }
  return true;
}

bool Settings::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!ContentFiles::Read(path, text)) {
    error = path + ": cannot read the settings";
    return false;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string message = e.what();
    if (const auto colon = message.rfind(": "); colon != std::string::npos) message = message.substr(colon + 2);
    // The parser counts bytes from 1 and LineAndColumn takes an offset from 0; the test keeps a 0
    // from wrapping round to a huge offset.
    error = path + ": not valid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + message;
    return false;
  } catch (const json::out_of_range& e) {  // a number past the range of a double
    error = path + ": not valid JSON at " + LineAndColumn(text, OffsetOfQuotedToken(text, e.what())) +
            ": number out of range";
    return false;
  }
  if (!doc.is_object()) {
    error = path + ": expected one JSON object of settings";
    return false;
  }
  // Cleared only once the file has parsed as an object, so a failure before this point leaves the
  // earlier settings in force.
  Values().clear();
  error.clear();
  for (const auto& [key, value] : doc.items()) {
    std::string why;
    std::string stored = Checked(RuleFor(key), value, why);
    // The refusal is read from `why`, because an empty `stored` may be an accepted empty text.
    if (!why.empty()) {
      // A refused value reads as the caller's default, like a missing one.
      error += (error.empty() ? "" : "\n") + path + ": /" + key + ": " + why;
      continue;
    }
    Values()[key] = std::move(stored);
  }
  // False can still mean that the accepted keys were stored.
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
  // The whole text must parse, so a stored "12px" gives the default and not 12.
  return ec == std::errc() && ptr == text.data() + text.size() ? value : defaultValue;
}

// Skips the rules that Load applies, and replaces any value the key had.
void Settings::Set(std::string_view key, std::string value) {
  Values()[std::string(key)] = std::move(value);
}
void Settings::Clear() {
  Values().clear();
}

}  // namespace rl
