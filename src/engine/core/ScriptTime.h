#pragma once

#include <string>

namespace rl {

// Frame counts and durations written in scenario scripts, turned into frames
// of the fixed 1/60 s step. Bounded, so that a typo such as "frames 3e9" is
// refused instead of wrapping round to no frames at all and passing.
class ScriptTime {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kMaxSeconds = 24 * 60 * 60;  // a day of game time
  static constexpr int kMaxFrames = kMaxSeconds * kFramesPerSecond;

  // A whole number of frames from 0 to kMaxFrames. On false `error` is
  // "expected WHAT ..., found TEXT" with the range.
  static bool ParseFrames(const std::string& text, int& frames, std::string& error);
  // Seconds from 0 to kMaxSeconds, rounded to the nearest frame.
  static bool ParseSeconds(const std::string& text, int& frames, std::string& error);
};

}  // namespace rl
