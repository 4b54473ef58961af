#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

// The debug log: plain lines, no levels. Lines are kept in memory so tests and
// scenario scripts can look for them, and echoed to a stream (stderr by default).
class Log {
 public:
  static void Write(std::string_view line);
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view text);
  static void Clear();
  // nullptr silences the echo; the in-memory lines are still kept.
  static void SetEcho(std::FILE* stream);
};

}  // namespace rl
