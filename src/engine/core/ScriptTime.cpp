/*
 * Parses frame counts and durations strictly: the whole text must be a number in range, and on
 * failure `frames` is left as it was.
 */
#include "engine/core/ScriptTime.h"

#include <charconv>
#include <cmath>

namespace rl {
namespace {

std::string Found(const std::string& text) {
  return ", found \"" + text + "\"";
}

}  // namespace

bool ScriptTime::ParseFrames(const std::string& text, int& frames, std::string& error) {
  long long value = -1;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the `ptr != end` test is what
  // refuses "12x".
  if (ec != std::errc() || ptr != end || value < 0 || value > kMaxFrames) {
    error = "expected a whole number of frames from 0 to " + std::to_string(kMaxFrames) + Found(text);
    return false;
  }
  frames = static_cast<int>(value);
  return true;
}

bool ScriptTime::ParseSeconds(const std::string& text, int& frames, std::string& error) {
  double value = -1;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The negated test also refuses NaN.
  if (ec != std::errc() || ptr != end || !(value >= 0 && value <= kMaxSeconds)) {
    error = "expected seconds from 0 to " + std::to_string(kMaxSeconds) + Found(text);
    return false;
  }
  // 0.01 s is 0.6 of a frame and gives 1; the upper bound gives 86400 * 60 = 5184000, which fits
  // an int.
  frames = static_cast<int>(std::lround(value * kFramesPerSecond));
  return true;
}

}  // namespace rl
