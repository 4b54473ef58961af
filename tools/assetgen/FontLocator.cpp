/*
 * Searches a short list of font folders for two fonts by exact file name and returns their paths.
 * Roots are tried in order, so a folder named by the environment variable wins over the home and
 * system folders.
 */
#include "FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace rl::assetgen {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> SearchRoots() {
  std::vector<fs::path> roots;
  if (const char* own = std::getenv("RIDGELINE_FONT_DIR")) roots.emplace_back(own);
  if (const char* home = std::getenv("HOME")) roots.push_back(fs::path(home) / ".local/share/fonts");
  roots.emplace_back("/usr/share/fonts");
  roots.emplace_back("/usr/local/share/fonts");
  return roots;
}

std::string FindFile(const std::string& fileName) {
  for (const fs::path& root : SearchRoots()) {
    std::error_code error;
    if (!fs::is_directory(root, error)) continue;
    // A file lying directly in the root is found without walking the whole tree.
    if (fs::exists(root / fileName, error)) return (root / fileName).string();
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  // An empty string means no root held the file.
  return {};
}

}  // namespace

FontFiles LocateFonts() {
  return {FindFile("DejaVuSans-Bold.ttf"), FindFile("DejaVuSans.ttf")};
}

}  // namespace rl::assetgen
