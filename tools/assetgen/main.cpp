#include <cstdio>
#include <cstring>
#include <string>

#include "AssetWriter.h"

// Writes the game's generated art and sound under --out.
int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: ridgeline-assetgen --out FOLDER\n");
    return 2;
  }
  try {
    rl::assetgen::AssetWriter writer(out);
    writer.Prepare();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ridgeline-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
