#pragma once

#include <string>
#include <vector>

namespace rl {

// Finds the content and generated assets a run uses. A folder given on the
// command line wins; otherwise the first of these that holds them:
//   the binary's own folder        (a build tree: content/ and assets/ beside the binary)
//   the binary's folder + dataFromBinary  (an installed tree, wherever it was moved)
//   installDataDir                 (the prefix the game was installed to)
class DataLocator {
 public:
  struct Request {
    std::string content;  // --content, or empty
    std::string assets;   // --assets, or empty
    std::string executableFolder;
    std::string dataFromBinary;  // e.g. "../share/ridgeline"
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
};

}  // namespace rl
