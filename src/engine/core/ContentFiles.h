#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace rl {

// Reads the game's own files (content, asset headers). The platform may
// replace the reader: on a phone the files sit inside the app package, where
// plain file streams cannot reach them.
class ContentFiles {
 public:
  static constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();

  // Fills `out` with at most `limit` bytes of the file; false when it cannot be opened.
  using Reader = std::function<bool(const std::string& path, std::string& out, std::size_t limit)>;

  // The file's size in bytes, without reading it; empty when it cannot be opened.
  using Sizer = std::function<std::optional<std::uint64_t>(const std::string& path)>;

  static bool Read(const std::string& path, std::string& out, std::size_t limit = kWhole);
  static std::optional<std::uint64_t> SizeOf(const std::string& path);
  static bool Exists(const std::string& path);
  // Empty ones go back to plain file streams.
  static void SetReader(Reader reader, Sizer sizer = {});
};

}  // namespace rl
