#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rl {

// Picks the font files for text on whatever system the game runs on.
//
//   auto regular = FontLocator::FirstUsable(FontLocator::Candidates(configured, false), FontLocator::CanOpen);
//
// The configured font comes first when one is set; then the system's font
// list (fontconfig) is asked for DejaVu Sans, then for any sans-serif face.
// The system's bold goes with the system's regular face; a configured font's
// bold is its own family's (BoldOf), and without one the regular face is made
// bold, so one family is used throughout.
class FontLocator {
 public:
  // Tries a file; false with a reason.
  using Opener = std::function<bool(const std::string& path, std::string& why)>;

  // Files to try, best first, without repeats: the configured font (regular only), then the system's.
  static std::vector<std::string> Candidates(const std::string& configured, bool bold);
  // The bold faces of a regular file's own family that are there: sibling files, then fontconfig's.
  static std::vector<std::string> BoldOf(const std::string& regular);
  // Where a bold file of the same family would sit beside a regular one:
  // "…/NimbusSans-Regular.otf" -> "…/NimbusSans-Bold.otf", "…/DejaVuSans.ttf" -> "…/DejaVuSans-Bold.ttf".
  static std::vector<std::string> BoldSiblingNames(const std::string& regular);
  // The bold face of the regular file's family known to fontconfig; empty when it has none.
  static std::string BoldOfFamily(const std::string& regular);
  // The first candidate that opens. Each one that does not is logged with its
  // reason; when none opens, one more line says text cannot be drawn.
  static std::string FirstUsable(const std::vector<std::string>& candidates, const Opener& open,
                                 const char* role = "font");
  // Opens the file with the font library.
  static bool CanOpen(const std::string& path, std::string& why);
  // What the system's font list gives for each pattern such as "DejaVu Sans:weight=bold"; empty when nothing.
  static std::vector<std::string> SystemMatches(const std::vector<std::string>& patterns);
};

}  // namespace rl
