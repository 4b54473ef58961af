#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rl {

// Reads the game's files through SDL's file streams, which also reach into an
// app package on a phone; Install makes every content read use it.
class SdlFileReader {
 public:
  static bool Read(const std::string& path, std::string& out, std::size_t limit);
  static std::optional<std::uint64_t> SizeOf(const std::string& path);
  static void Install();
};

}  // namespace rl
