#pragma once

#include <cstddef>
#include <functional>
#include <limits>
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

  static bool Read(const std::string& path, std::string& out, std::size_t limit = kWhole);
  static bool Exists(const std::string& path);
  // An empty reader goes back to plain file streams.
  static void SetReader(Reader reader);
};

}  // namespace rl
