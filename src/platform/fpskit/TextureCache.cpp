/*
 * Hands out pictures by name from a cache that lives as long as the program, drawing a substitute
 * when no real picture can be had. GetTexture asks PixelLoader on the first request and stores the
 * result with a note of whether a loader existed. StandIn picks the substitute from words in the
 * name, and its pixels depend on the name alone, so they are the same in every run. ClearTextures
 * empties the cache.
 */
#include "platform/fpskit/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/WorldView.h"

namespace rl::fps {
namespace {

// The flag tells a failed load from one never tried. A picture the loader refused is not asked for
// again, so its log line appears once; one drawn before there was a loader gets another chance.
struct Entry {
  Texture texture;
  bool loaderWasPresent = false;
};

std::unordered_map<std::string, Entry>& Cache() {
  static std::unordered_map<std::string, Entry> cache;
  return cache;
}

// Each channel must be within 0 to 255, or its bits spill into the neighbouring one. Rgb(255, 140,
// 30, 200) gives 0xC8FF8C1E.
std::uint32_t Rgb(int r, int g, int b, int a = 255) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// FNV-1a over the bytes of the name. The cast to unsigned char stops bytes above 127 from being
// sign-extended where char is signed.
std::uint32_t Hash(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

bool Contains(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

// Blocks with mortar lines, tinted per material.
Texture WallStandIn(const std::string& name) {
  // The tests below are not exclusive and the last match wins: a name with both "concrete" and
  // "floor" gets the floor colour.
  int r = 150, g = 82, b = 60;  // brick
  if (Contains(name, "concrete")) r = 135, g = 135, b = 130;
  if (Contains(name, "metal")) r = 95, g = 110, b = 125;
  if (Contains(name, "wood")) r = 125, g = 88, b = 50;
  if (Contains(name, "rock")) r = 105, g = 98, b = 88;
  if (Contains(name, "crate")) r = 160, g = 120, b = 60;
  if (Contains(name, "floor")) r = 90, g = 84, b = 72;
  if (Contains(name, "ceiling")) r = 150, g = 155, b = 160;
  Texture t;
  t.width = t.height = 64;
  t.pixels.resize(std::size_t{64} * 64);
  const std::uint32_t h = Hash(name);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int row = y / 16;
      const int shift = (row % 2) * 16;
      // Blocks are 32 by 16 pixels and odd rows shift by half a block. At y 20 the row is 1, so x
      // 16 gives 32 % 32 = 0 and is mortar; at y 4 the same x lies inside a block.
      const bool mortar = (y % 16) == 0 || ((x + shift) % 32) == 0;
      const std::uint32_t mixed =
          (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u) ^ h;
      // Gives -10 to 10. The same value goes to all three channels, so it varies brightness rather
      // than hue, and the clamp keeps the sums in range for Rgb.
      const int noise = static_cast<int>((mixed >> 8) % 21) - 10;
      const float k = mortar ? 0.55f : 1.0f;
      t.pixels[static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)] =
          Rgb(std::clamp(static_cast<int>(r * k) + noise, 0, 255), std::clamp(static_cast<int>(g * k) + noise, 0, 255),
              std::clamp(static_cast<int>(b * k) + noise, 0, 255));
    }
  }
  return t;
}

// A soldier seen from the front: a round head on top, helmet, olive body, legs.
Texture SoldierStandIn(const std::string& name) {
  Texture t;
  t.width = t.height = 64;
  t.pixels.assign(std::size_t{64} * 64, 0u);
  const bool dead = Contains(name, "_dead");
  const bool fire = Contains(name, "_fire");
  const auto put = [&](int x, int y, std::uint32_t c) {
    if (x >= 0 && y >= 0 && x < 64 && y < 64)
      t.pixels[static_cast<std::size_t>(y) * 64 + static_cast<std::size_t>(x)] = c;
  };
  const std::uint32_t skin = Rgb(214, 170, 130), helmet = Rgb(70, 80, 50), body = Rgb(92, 104, 64),
                      legs = Rgb(60, 66, 44), gun = Rgb(30, 30, 30);
  // Tested before the firing flash, so a name with both marks shows the body on the floor.
  if (dead) {
    // Lying on the floor, head to the left.
    for (int y = 54; y < 62; ++y)
      for (int x = 16; x < 56; ++x) put(x, y, x < 40 ? body : legs);
    for (int y = 52; y < 62; ++y)
      for (int x = 5; x < 15; ++x)
        if ((x - 10) * (x - 10) + (y - 57) * (y - 57) <= 20) put(x, y, skin);
    return t;
  }
  for (int y = 0; y < 14; ++y)
    for (int x = 24; x < 40; ++x) {
      const int dx = x - 32, dy = y - 7;
      if (dx * dx + dy * dy <= 40) put(x, y, y < 5 ? helmet : skin);
    }
  for (int y = 14; y < 40; ++y)
    for (int x = 20; x < 44; ++x) put(x, y, body);
  for (int y = 40; y < 64; ++y)
    for (int x = 22; x < 42; ++x)
      if (x < 30 || x > 33) put(x, y, legs);
  // Drawn after the body to lie on top of it; it ends at x 51, eight pixels past the body, where
  // the flash begins.
  for (int y = 24; y < 28; ++y)
    for (int x = 30; x < 52; ++x) put(x, y, gun);
  if (fire)
    for (int y = 21; y < 31; ++y)
      for (int x = 52; x < 60; ++x) put(x, y, Rgb(255, 220, 90));
  return t;
}

// Round blobs for effects, a plain mid-grey square for anything else.
Texture BlobStandIn(std::uint32_t inner, std::uint32_t outer) {
  Texture t;
  t.width = t.height = 32;
  t.pixels.assign(std::size_t{32} * 32, 0u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The centre falls between pixels 15 and 16, which makes the blob symmetrical. Corners
      // beyond the radius stay transparent.
      const float d = std::hypot(x - 15.5f, y - 15.5f);
      if (d < 15.5f)
        t.pixels[static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x)] = d < 9.0f ? inner : outer;
    }
  return t;
}

Texture StandIn(const std::string& name) {
  // The order decides for names that match twice: a grenade under "textures/" becomes a blob, not
  // a wall.
  if (Contains(name, "sprites/soldier")) return SoldierStandIn(name);
  if (Contains(name, "explosion") || Contains(name, "muzzle"))
    return BlobStandIn(Rgb(255, 240, 160), Rgb(255, 140, 30, 200));
  if (Contains(name, "grenade")) return BlobStandIn(Rgb(50, 60, 40), Rgb(35, 40, 30));
  if (Contains(name, "textures/")) return WallStandIn(name);
  Texture t;
  t.width = t.height = 1;
  t.pixels.assign(1, 0u);  // transparent: overlays without art are drawn in code
  return t;
}

}  // namespace

const Texture& GetTexture(const std::string& name) {
  auto& cache = Cache();
  const bool loaderPresent = static_cast<bool>(PixelLoader::load);
  auto it = cache.find(name);
  // Reuses the entry if it is a real picture, if a loader has already failed on it, or if there is
  // still no loader to ask.
  if (it != cache.end() && (it->second.texture.loaded || it->second.loaderWasPresent || !loaderPresent)) {
    return it->second.texture;
  }
  Entry entry;
  entry.loaderWasPresent = loaderPresent;
  if (loaderPresent) {
    PixelBuffer buffer;
    // The pixel count must equal width times height because Texture::At indexes without a bounds
    // check.
    if (PixelLoader::load(name, buffer) && buffer.width > 0 && buffer.height > 0 &&
        buffer.pixels.size() == static_cast<std::size_t>(buffer.width) * static_cast<std::size_t>(buffer.height)) {
      entry.texture.width = buffer.width;
      entry.texture.height = buffer.height;
      entry.texture.pixels = std::move(buffer.pixels);
      entry.texture.loaded = true;
    } else {
      Log::Write("first-person view: picture \"" + name + "\" could not be loaded; drawing a stand-in");
    }
  }
  if (!entry.texture.loaded) entry.texture = StandIn(name);
  auto& slot = cache[name];
  slot = std::move(entry);
  return slot.texture;
}

// References from GetTexture dangle after this; ask for them again. Failed loads are forgotten
// too, so the loader gets a new try.
void ClearTextures() {
  Cache().clear();
}

}  // namespace rl::fps
