/*
 * Creates, moves and frees RGBA textures while keeping the shared count of texture bytes in step.
 * FromSurface converts a surface to packed pixels and passes them to FromRgba, which uploads them.
 * Each creation adds its bytes to GpuCounters and Release takes the same number off. Creation and
 * release both call GL, so they need the context current.
 */
#include "render/GlTexture.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "render/GpuCounters.h"

namespace rl::gfx {
namespace {

std::int64_t BytesOf(int width, int height, bool mipmaps) {
  const std::int64_t base = static_cast<std::int64_t>(width) * height * 4;
  // Each mip level has a quarter of the pixels above it, so the chain adds about a third: 256x256
  // counts 262144 bytes alone and 349525 with mipmaps.
  return mipmaps ? base * 4 / 3 : base;
}

}  // namespace

GlTexture GlTexture::FromRgba(const unsigned char* rgba, int width, int height, bool repeat, bool mipmaps) {
  GlTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  t.bytes = BytesOf(width, height, mipmaps);
  GpuCounters::Get().textureBytes += t.bytes;
  t.opaque = true;
  if (rgba != nullptr) {
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The scan stops at the first pixel whose alpha is below 255.
    for (std::size_t i = 0; i < n && t.opaque; ++i) t.opaque = rgba[i * 4 + 3] == 0xFF;
  }
  return t;
}

GlTexture GlTexture::FromSurface(SDL_Surface* surface, bool repeat, bool mipmaps) {
  // RGBA32 names the byte order in memory, which is what GL reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // A failed conversion gives an empty texture with id 0.
  if (rgba == nullptr) return {};
  SDL_LockSurface(rgba);
  // Rows must be packed for the upload.
  std::vector<unsigned char> packed;
  const unsigned char* pixels = static_cast<const unsigned char*>(rgba->pixels);
  // SDL may pad rows: at width 3 a row holds 12 bytes, and with a pitch of 16 the upload would
  // take the 4 padding bytes for a pixel.
  if (rgba->pitch != rgba->w * 4) {
    packed.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(packed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                  pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
    }
    pixels = packed.data();
  }
  GlTexture t = FromRgba(pixels, rgba->w, rgba->h, repeat, mipmaps);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return t;
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    Release();
    // Id and byte count leave the source together, so the texture is deleted and uncounted once.
    id = std::exchange(other.id, 0);
    width = other.width;
    height = other.height;
    opaque = other.opaque;
    bytes = std::exchange(other.bytes, 0);
  }
  return *this;
}

std::shared_ptr<const GlTexture> GlTexture::White() {
  // Only a weak reference is kept, so this static does not hold the texture alive; a call after
  // the last holder is gone makes a new one.
  static std::weak_ptr<const GlTexture> shared;
  if (auto alive = shared.lock()) return alive;
  const unsigned char white[4] = {255, 255, 255, 255};
  auto made = std::make_shared<GlTexture>();
  glGenTextures(1, &made->id);
  glBindTexture(GL_TEXTURE_2D, made->id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  made->width = made->height = 1;
  made->opaque = true;
  made->bytes = 4;
  GpuCounters::Get().textureBytes += made->bytes;
  shared = made;
  return made;
}

void GlTexture::Release() {
  if (id == 0) return;
  glDeleteTextures(1, &id);
  GpuCounters::Get().textureBytes -= bytes;
  id = 0;
  bytes = 0;
}

}  // namespace rl::gfx
