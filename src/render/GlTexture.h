#pragma once

#include "render/Gl.h"

struct SDL_Surface;

namespace rl::gfx {

// A GPU copy of a picture; the caller frees the surface (no CPU copy is kept).
struct GlTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  bool opaque = false;  // no transparent pixel
  long long bytes = 0;  // GPU memory it holds

  // Uploads any SDL surface as RGBA; `repeat` tiles it (world surfaces).
  static GlTexture FromSurface(SDL_Surface* surface, bool repeat = false, bool mipmaps = false);
  static GlTexture FromRgba(const unsigned char* rgba, int width, int height, bool repeat, bool mipmaps);
  void Release();
};

}  // namespace rl::gfx
