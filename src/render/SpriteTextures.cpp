/*
 * Keeps a map from picture name to GL texture, filled from PNG files on the first Get or directly
 * by Put. A returned reference holds while other names are added, but ends when its own entry is
 * replaced, forgotten or cleared.
 */
#include "render/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace rl {

SpriteTextures::~SpriteTextures() {
  Clear();
}

void SpriteTextures::Clear() {
  entries_.clear();
}

void SpriteTextures::Put(const std::string& name, gfx::GlTexture texture) {
  // emplace leaves an existing entry alone, so the old texture has to go first.
  Forget(name);
  entries_.emplace(name, std::move(texture));
}

void SpriteTextures::Forget(const std::string& name) {
  entries_.erase(name);
}

const gfx::GlTexture& SpriteTextures::Get(const std::string& name, bool repeat) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  gfx::GlTexture texture;
  const std::string path = AssetCatalog::PathOf(name, ".png");
  SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str());
  if (path.empty()) {
    Log::Write("picture \"" + name + "\" is not a valid asset name; drawn as a plain rectangle");
  } else if (loaded == nullptr) {
    Log::Write("picture \"" + name + "\" not found (" + path + "): " + IMG_GetError() + "; drawn as a plain rectangle");
  } else {
    texture = gfx::GlTexture::FromSurface(loaded, repeat, repeat);
    SDL_FreeSurface(loaded);
    if (texture.id == 0) Log::Write("picture \"" + name + "\" could not be made a texture: " + SDL_GetError());
  }
  // A failed load is stored too, with id 0, so the file is not tried again until Forget or Clear.
  return entries_.emplace(name, std::move(texture)).first->second;
}

}  // namespace rl
