#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace rl {

// The debug log: plain lines, no levels. The most recent lines are kept in
// memory so tests and scenario scripts can look for them, and every line is
// echoed to a stream (stderr by default). The memory is bounded so that a long
// run does not grow: older lines drop out, and an over-long line is kept cut short.
class Log {
 public:
  static constexpr std::size_t kKeptLines = 4096;
  static constexpr std::size_t kKeptLineLength = 1024;

  static void Write(std::string_view line);
  static const std::deque<std::string>& Lines();
  static bool Contains(std::string_view text);
  static void Clear();
  // nullptr silences the echo; the in-memory lines are still kept.
  static void SetEcho(std::FILE* stream);
  // Where the echo goes instead of the stream: the platform's own log (a phone's system
  // log, where nobody reads stderr). nullptr goes back to the stream.
  using Output = void (*)(std::string_view line);
  static void SetOutput(Output output);
};

}  // namespace rl
