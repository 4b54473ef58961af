/*
 * Loads pictures by asset name into renderer textures and, when the renderer draws in software,
 * bakes size and tint into extra copies. Get fills the cache of entries; At takes an entry from it
 * and hands back either a copy or the original texture; EndFrame, run after a frame's drawing,
 * drops stale copies and moves the frame count on. Copies are keyed by the address of their entry,
 * so both caches are emptied together. The textures belong to the renderer, so Clear or the
 * destructor has to run before it is destroyed.
 */
#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace rl {
namespace {

// Resized copies larger than this many pixels are not kept (full-screen art is drawn at its size anyway).
constexpr int kMaxResizedPixels = 1024 * 1024;
// Above this many copies, EndFrame keeps just those used in the current frame.
constexpr std::size_t kMaxResized = 1024;

bool IsOpaque(SDL_Surface* argb) {
  SDL_LockSurface(argb);
  bool opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    // Pitch counts bytes and may include padding, so the row start is found on a byte pointer
    // before reading whole pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) != 0xFFu) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(argb);
  return opaque;
}

// Multiplies every pixel by the tint, channel by channel.
void Tint(SDL_Surface* argb, std::uint32_t tint) {
  if (tint == 0xFFFFFFFFu) return;
  const Uint32 ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
  // Adding 127 rounds to nearest: 200 by 128 gives 25727 / 255 = 100, and a factor of 255 leaves
  // the channel unchanged.
  const auto mul = [](Uint32 c, Uint32 t) { return (c * t + 127) / 255; };
  for (int y = 0; y < argb->h; ++y) {
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const Uint32 p = row[x];
      row[x] = (mul(p >> 24, ta) << 24) | (mul((p >> 16) & 0xFF, tr) << 16) | (mul((p >> 8) & 0xFF, tg) << 8) |
               mul(p & 0xFF, tb);
    }
  }
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // If the query fails, this stays false and no copies are made.
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SpriteTextures::~SpriteTextures() {
  Clear();
}

void SpriteTextures::Clear() {
  for (auto& [key, copy] : resized_) SDL_DestroyTexture(copy.texture);
  resized_.clear();
  for (auto& [name, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    if (entry.pixels != nullptr) SDL_FreeSurface(entry.pixels);
  }
  entries_.clear();
}

const SpriteTextures::Entry& SpriteTextures::Get(const std::string& name) {
  // Failures are cached too, with a null texture, so a missing file is not tried again until
  // Clear. Map nodes do not move when the map grows, so the returned reference holds until then.
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry entry;
  const std::string path = AssetCatalog::PathOf(name, ".png");
  SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str());
  SDL_Surface* argb = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (loaded != nullptr) SDL_FreeSurface(loaded);
  if (path.empty()) {
    Log::Write("picture \"" + name + "\" is not a valid asset name; drawn as a plain rectangle");
  } else if (argb == nullptr) {
    Log::Write("picture \"" + name + "\" not found (" + path + "): " + IMG_GetError() + "; drawn as a plain rectangle");
  } else {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, argb);
    entry.width = argb->w;
    entry.height = argb->h;
    entry.opaque = IsOpaque(argb);
    if (entry.texture == nullptr) {
      Log::Write("picture \"" + name + "\" could not be made a texture: " + SDL_GetError());
    } else {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    if (software_ && entry.texture != nullptr) {
      SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);  // copies take its pixels as they are
      entry.pixels = argb;
    } else {
      SDL_FreeSurface(argb);
    }
  }
  return entries_.emplace(name, entry).first->second;
}

SpriteTextures::Sized SpriteTextures::At(const Entry& entry, int width, int height, std::uint32_t tint) {
  // Leaves scaling and tinting to the caller, as tinted is false.
  const Sized original{entry.texture, entry.width, entry.height, false, entry.opaque};
  const bool sameSize = width == entry.width && height == entry.height;
  if (entry.pixels == nullptr || width <= 0 || height <= 0 || (sameSize && tint == 0xFFFFFFFFu) ||
      width * height > kMaxResizedPixels) {
    return original;
  }
  const auto key = std::make_tuple(&entry, width, height, tint);
  if (auto it = resized_.find(key); it != resized_.end()) {
    it->second.lastUsed = frame_;
    return {it->second.texture, width, height, true, it->second.opaque};
  }
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (copy == nullptr) return original;
  const bool made = sameSize ? SDL_BlitSurface(entry.pixels, nullptr, copy, nullptr) == 0
                             : SDL_SoftStretchLinear(entry.pixels, nullptr, copy, nullptr) == 0;
  SDL_Texture* texture = nullptr;
  if (made) {
    Tint(copy, tint);
    texture = SDL_CreateTextureFromSurface(renderer_, copy);
  }
  SDL_FreeSurface(copy);
  if (texture == nullptr) return original;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Stretching opaque pixels keeps alpha at 255, so just the tint's alpha can make the copy
  // see-through.
  const bool opaque = entry.opaque && (tint >> 24) == 0xFFu;
  resized_.emplace(key, Resized{texture, opaque, frame_});
  return {texture, width, height, true, opaque};
}

// With the default of 120, a copy last used in frame 10 survives the call that ends frame 130 and
// is dropped by the next. A Sized from At may hold a destroyed texture after this call, so it must
// not be kept across frames.
void SpriteTextures::EndFrame(std::uint64_t keepFrames) {
  const bool crowded = resized_.size() > kMaxResized;
  for (auto it = resized_.begin(); it != resized_.end();) {
    // When crowded, only what was drawn this frame stays.
    if (frame_ - it->second.lastUsed > (crowded ? 0 : keepFrames)) {
      SDL_DestroyTexture(it->second.texture);
      it = resized_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace rl
