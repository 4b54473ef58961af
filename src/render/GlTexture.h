#pragma once

#include <memory>
#include <utility>

#include "render/Gl.h"

struct SDL_Surface;

namespace rl::gfx {

// A GPU copy of a picture, freed with it like the other GPU objects; moves,
// never copies. The caller frees the surface (no CPU copy is kept).
struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool opaque = false;  // no transparent pixel
  long long bytes = 0;  // GPU memory it holds

  GlTexture() = default;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GlTexture(GlTexture&& other) noexcept { *this = std::move(other); }
  GlTexture& operator=(GlTexture&& other) noexcept;
  ~GlTexture() { Release(); }

  // Uploads any SDL surface as RGBA; `repeat` tiles it (world surfaces).
  static GlTexture FromSurface(SDL_Surface* surface, bool repeat = false, bool mipmaps = false);
  static GlTexture FromRgba(const unsigned char* rgba, int width, int height, bool repeat, bool mipmaps);
  void Release();

  // The context's 1x1 white picture, for untextured draws and unused samplers:
  // made on first use, freed when the last holder lets it go.
  static std::shared_ptr<const GlTexture> White();
};

}  // namespace rl::gfx
