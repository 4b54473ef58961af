#include "sdl/DesktopServices.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace rl {
namespace {

std::string TakeSdlText(char* text) {
  if (text == nullptr) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

}  // namespace

std::string DesktopServices::ExecutableFolder() {
  return TakeSdlText(SDL_GetBasePath());
}

std::string DesktopServices::UserDataFolder() {
  // No organisation folder: saves stay where earlier versions kept them.
  return TakeSdlText(SDL_GetPrefPath("", "ridgeline"));
}

bool DesktopServices::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Write("Could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void DesktopServices::ShowError(const std::string& title, const std::string& text) {
  // The box is drawn by the video driver, which a start that failed early has not started yet.
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace rl
