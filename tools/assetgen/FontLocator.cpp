#include "FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace rl::assetgen {
namespace {

namespace fs = std::filesystem;

// A folder of the artist's own wins, so a build can pin the exact faces it letters with.
std::string FromOwnFolder(const char* fileName) {
  const char* own = std::getenv("RIDGELINE_FONT_DIR");
  if (own == nullptr || *own == '\0') return {};
  std::error_code error;
  const fs::path path = fs::path(own) / fileName;
  return fs::exists(path, error) ? path.string() : std::string();
}

// The system's choice, as the game makes it: DejaVu Sans where it is installed, else the
// distribution's sans-serif face in the same weight.
std::string FromFontconfig(FcConfig* config, const char* weight) {
  for (const std::string family : {"DejaVu Sans", "sans-serif"}) {
    const std::string pattern = family + ":weight=" + weight;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted == nullptr) continue;
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    FcChar8* file = nullptr;
    std::string found;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(wanted);
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace

FontFiles LocateFonts() {
  FontFiles files{FromOwnFolder("DejaVuSans-Bold.ttf"), FromOwnFolder("DejaVuSans.ttf")};
  if (!files.bold.empty() && !files.regular.empty()) return files;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return files;
  if (files.bold.empty()) files.bold = FromFontconfig(config, "bold");
  if (files.regular.empty()) files.regular = FromFontconfig(config, "regular");
  FcConfigDestroy(config);
  return files;
}

}  // namespace rl::assetgen
