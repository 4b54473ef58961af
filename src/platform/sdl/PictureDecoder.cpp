/*
 * Loads a PNG asset by way of SDL_image, converts it to one fixed pixel format and copies it row
 * by row into a PixelBuffer.
 */
#include "platform/sdl/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/engine/Assets.h"

namespace rl {

bool DecodePicture(const std::string& assetName, PixelBuffer& out) {
  const std::string path = AssetCatalog::PathOf(assetName, ".png");
  if (path.empty()) return false;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The converted surface is a separate copy, so the loaded one is freed before the result is
  // checked.
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return false;
  PixelBuffer decoded;
  decoded.Resize(argb->w, argb->h);
  SDL_LockSurface(argb);
  const auto* rows = static_cast<const unsigned char*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are copied singly because a surface row may be padded: its pitch can exceed width times
    // 4.
    std::memcpy(&decoded.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)],
                rows + static_cast<std::ptrdiff_t>(y) * argb->pitch, static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  out = std::move(decoded);
  return true;
}

void InstallPictureDecoder() {
  PixelLoader::load = DecodePicture;
}

}  // namespace rl
