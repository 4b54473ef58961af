#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rl {

// Sprite pictures as renderer textures, loaded once by asset name. A picture
// that cannot be loaded is remembered as missing and reported once.
//
// The software renderer scales and tints a picture anew on every draw, which
// is slow, so with it a picture drawn at another size or in a tint gets a
// resized, tinted copy that is drawn as it is; copies unused for a while are
// dropped.
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer);
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  struct Entry {
    SDL_Texture* texture = nullptr;  // null when missing
    int width = 0;
    int height = 0;
    bool opaque = false;            // no transparent pixel: may be copied without blending
    SDL_Surface* pixels = nullptr;  // kept for resized copies (software renderer only)
  };
  struct Sized {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool tinted = false;  // the tint is in the pixels already
    bool opaque = false;
  };

  const Entry& Get(const std::string& name);
  // The picture for drawing at `width` x `height` pixels in `tint` (0xAARRGGBB):
  // a resized, tinted copy where that pays, else the picture itself.
  Sized At(const Entry& entry, int width, int height, std::uint32_t tint);
  void EndFrame(std::uint64_t keepFrames = 120);
  void Clear();

 private:
  struct Resized {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<std::string, Entry> entries_;
  std::map<std::tuple<const Entry*, int, int, std::uint32_t>, Resized> resized_;
  std::uint64_t frame_ = 1;
};

}  // namespace rl
