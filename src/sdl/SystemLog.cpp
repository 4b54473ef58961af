/*
 * Passes log lines to SDL_Log with an explicit length, since a string_view need not end in a null;
 * only Android builds install this.
 */
#include "sdl/SystemLog.h"

#include <SDL.h>

#include <string_view>

#include "engine/core/Log.h"

namespace rl {
namespace {

[[maybe_unused]] void ToSdlLog(std::string_view line) {
  SDL_Log("%.*s", static_cast<int>(line.size()), line.data());
}

}  // namespace

void SystemLog::Install() {
#ifdef __ANDROID__
  Log::SetOutput(&ToSdlLog);
#endif
}

}  // namespace rl
