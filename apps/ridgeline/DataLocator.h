#pragma once

#include <string>
#include <vector>

namespace rl {

// Finds the content and generated assets a run uses. A folder given on the
// command line wins; otherwise the first of these that holds them:
//   the binary's own folder        (a build tree: content/ and assets/ beside the binary)
//   the binary's folder + dataFromBinary  (an installed tree, wherever it was moved)
//   the app package                (only when the binary's folder is unknown, as on a phone:
//                                   "content" and "assets", relative, found by opening a file
//                                   of each through ContentFiles, since a package has no folders)
//   installDataDir                 (the prefix the game was installed to)
class DataLocator {
 public:
  struct Request {
    std::string content;           // --content, or empty
    std::string assets;            // --assets, or empty
    std::string executableFolder;  // empty when the system cannot say (SDL_GetBasePath gives none)
    std::string dataFromBinary;    // e.g. "../share/ridgeline"
    std::string installDataDir;
  };
  struct Found {
    std::string content;
    std::string assets;
  };

  // False with one message naming the places tried and the option to use.
  static bool Locate(const Request& request, Found& found, std::string& error);
  // The folders that may hold content/ and assets/, in the order they are tried.
  static std::vector<std::string> Candidates(const Request& request);
  // Files whose opening shows a package holds the content and the assets.
  static constexpr const char* kPackagedContent = "content";
  static constexpr const char* kPackagedAssets = "assets";
  static constexpr const char* kContentMarker = "settings.json";
  static constexpr const char* kAssetMarker = "ui/white.png";
};

}  // namespace rl
