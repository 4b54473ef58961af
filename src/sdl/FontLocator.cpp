/*
 * Finds font files for regular and bold text by asking fontconfig and by guessing file names, then
 * tries them in order. Candidates and BoldOf build lists of paths, best first, with AddOnce
 * dropping empty and repeated ones; FirstUsable walks such a list with an opener, for which
 * CanOpen has the right shape. The fontconfig lookups load a configuration for the call and
 * destroy it at the end, so no state is kept between calls.
 */
#include "sdl/FontLocator.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "sdl/SdlPlatform.h"

namespace rl {
namespace {

// Lookups report "nothing found" as an empty path, so dropping those here lets callers pass
// results straight in. The first occurrence keeps its place, which preserves the best-first order.
void AddOnce(std::vector<std::string>& list, const std::string& path) {
  if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

}  // namespace

// The result has one entry for each pattern at the same index; an entry stays empty when its
// pattern cannot be parsed or gives no file. If fontconfig cannot load, all entries are empty.
std::vector<std::string> FontLocator::SystemMatches(const std::vector<std::string>& patterns) {
  std::vector<std::string> paths(patterns.size());
  // A configuration of our own, dropped after use: nothing of the font list stays in memory.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return paths;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(patterns[i].c_str()));
    if (wanted == nullptr) continue;
    // Fontconfig expects both substitutions before a match: the first applies the user's and
    // system's rules, which is how an alias such as "sans-serif" becomes real families, and the
    // second fills in what is still unset.
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      // The text belongs to the match pattern, so it is copied before that pattern is destroyed.
      paths[i] = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return paths;
}

std::vector<std::string> FontLocator::BoldSiblingNames(const std::string& regular) {
  std::vector<std::string> names;
  const std::size_t slash = regular.rfind('/');
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  // "NimbusSans-Regular.otf" and "Roboto-Regular.ttf" name their weight; "DejaVuSans.ttf" does not.
  for (const char* weight : {"-Regular", "Regular", "-Book", "-Roman"}) {
    const std::size_t at = regular.rfind(weight);
    // A hit inside the folder part is ignored, so "/Fonts-Regular/Some.ttf" does not get its
    // folder renamed.
    if (at != std::string::npos && at >= nameAt) {
      std::string name = regular;
      // A weight with a dash keeps it: "Roboto-Regular.ttf" gives "Roboto-Bold.ttf", and the plain
      // "Regular" pass then yields the same name, which AddOnce drops. "RobotoRegular.ttf" gives
      // "RobotoBold.ttf".
      name.replace(at, std::char_traits<char>::length(weight), weight[0] == '-' ? "-Bold" : "Bold");
      AddOnce(names, name);
    }
  }
  AddOnce(names, SdlPlatform::BoldVariantOf(regular));
  return names;
}

std::string FontLocator::BoldOfFamily(const std::string& regular) {
  std::string path;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return path;
  int count = 0;
  // Reads the family from the file itself, so a configured font that fontconfig does not list can
  // still name its family. Index 0 is the first face in the file.
  FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(regular.c_str()), 0, nullptr, &count);
  FcChar8* family = nullptr;
  if (face != nullptr && FcPatternGetString(face, FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, family);
    FcPatternAddInteger(wanted, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    FcChar8* matchFamily = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    // Only the same family, truly bold: fontconfig otherwise offers another family's bold or the regular face.
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &matchFamily) == FcResultMatch &&
        FcStrCmpIgnoreCase(matchFamily, family) == 0 &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_DEMIBOLD &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      path = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(wanted);
  }
  // `family` points into this pattern, so it has to outlive the comparison with the match above.
  if (face != nullptr) FcPatternDestroy(face);
  FcConfigDestroy(config);
  return path;
}

// For bold the configured file is left out, because it is the regular face; BoldOf looks for its
// bold instead. Both system patterns may lead to the same file, which is then listed once.
std::vector<std::string> FontLocator::Candidates(const std::string& configured, bool bold) {
  std::vector<std::string> list;
  if (!configured.empty() && !bold) AddOnce(list, configured);
  const std::string style = bold ? ":weight=bold" : ":weight=regular";
  for (const std::string& path : SystemMatches({"DejaVu Sans" + style, "sans-serif" + style})) AddOnce(list, path);
  return list;
}

std::vector<std::string> FontLocator::BoldOf(const std::string& regular) {
  std::vector<std::string> list;
  if (regular.empty()) return list;
  for (const std::string& name : BoldSiblingNames(regular)) {
    // With an error code, a path that cannot be checked counts as not there instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) AddOnce(list, name);
  }
  AddOnce(list, BoldOfFamily(regular));
  return list;
}

// Returns an empty path when every candidate fails or the list is empty. `role` only words the log
// lines.
std::string FontLocator::FirstUsable(const std::vector<std::string>& candidates, const Opener& open, const char* role) {
  for (const std::string& path : candidates) {
    std::string why;
    if (open(path, why)) return path;
    Log::Write(std::string("cannot use the ") + role + " " + path + ": " + why + "; trying the next");
  }
  Log::Write(std::string("no usable ") + role + " found (" + std::to_string(candidates.size()) +
             " tried); set \"fontPath\" in settings.json or pass --font FILE");
  return {};
}

// `why` is written only on failure. TTF_Init counts its callers, so the matching TTF_Quit leaves
// the library running for others who started it.
bool FontLocator::CanOpen(const std::string& path, std::string& why) {
  if (TTF_Init() != 0) {
    why = std::string("the font library failed to start: ") + TTF_GetError();
    return false;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
  if (font == nullptr) why = TTF_GetError();
  if (font != nullptr) TTF_CloseFont(font);
  TTF_Quit();
  return font != nullptr;
}

}  // namespace rl
