#pragma once

#include "render/Gl.h"

namespace rl::gfx {

// Whether the bound framebuffer can be drawn into; when not, one log line naming `what` and why.
bool FramebufferComplete(const char* what);

// An off-screen picture the world is drawn into, multisampled where asked and
// resolved into a texture the canvas pass draws on screen.
class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget() { Release(); }

  // Keeps its buffers while the size and samples stay the same.
  void Ensure(int width, int height, int samples);
  void Bind() const;
  // Multisampled pictures are resolved; returns the texture to draw.
  GLuint Resolve() const;
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint framebuffer() const { return samples_ > 0 ? msFramebuffer_ : framebuffer_; }
  void Release();

 private:
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  GLuint depth_ = 0;
  GLuint msFramebuffer_ = 0;
  GLuint msColor_ = 0;
  GLuint msDepth_ = 0;
  long long bytes_ = 0;
};

}  // namespace rl::gfx
