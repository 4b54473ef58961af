#include "sdl/FontLocator.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "sdl/SdlPlatform.h"

namespace rl {
namespace {

void AddOnce(std::vector<std::string>& list, const std::string& path) {
  if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

}  // namespace

std::vector<std::string> FontLocator::SystemMatches(const std::vector<std::string>& patterns) {
  std::vector<std::string> paths(patterns.size());
  // A configuration of our own, dropped after use: nothing of the font list stays in memory.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return paths;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(patterns[i].c_str()));
    if (wanted == nullptr) continue;
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      paths[i] = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return paths;
}

std::vector<std::string> FontLocator::Candidates(const std::string& configured, bool bold) {
  std::vector<std::string> list;
  if (!configured.empty()) AddOnce(list, bold ? SdlPlatform::BoldVariantOf(configured) : configured);
  const std::string style = bold ? ":weight=bold" : ":weight=regular";
  for (const std::string& path : SystemMatches({"DejaVu Sans" + style, "sans-serif" + style})) AddOnce(list, path);
  return list;
}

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
