#pragma once

// Screen-space triangles in output pixels (y down), textured and tinted,
// gathered and sent in as few draws as the texture and clip changes allow.
//
//   batch.Begin(outputWidth, outputHeight);
//   batch.SetClip(&area);                       // null: no clip
//   batch.Quad(texture, corners, uv, colour);   // or Triangles(...)
//   batch.End();                                // sends what is left

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "render/Gl.h"
#include "render/GlProgram.h"
#include "render/GlTexture.h"

namespace rl::gfx {

struct Vertex2D {
  float x, y, u, v;
  float r, g, b, a;
};

class QuadBatch {
 public:
  QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;
  ~QuadBatch();

  bool ok() const { return program_.ok(); }
  void Begin(int outputWidth, int outputHeight);
  // Whole output pixels, y down; null turns clipping off.
  void SetClip(const Rect* r);
  // Corners in order top-left, top-right, bottom-right, bottom-left; uv as x, y, w, h.
  void Quad(GLuint texture, const Vec2 corners[4], const Rect& uv, const Color& color);
  void Triangles(GLuint texture, const std::vector<Vertex2D>& triangles);
  // Off for what covers whatever is beneath it (the world's picture): a CPU
  // rasterizer then writes the pixels without reading them back first.
  void SetBlend(bool on);
  void End();

 private:
  void Flush();
  void Use(GLuint texture);

  GlProgram program_;
  GLuint buffer_ = 0;
  GLuint vao_ = 0;
  std::shared_ptr<const GlTexture> white_;
  GLint screenUniform_ = -1;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  GLuint texture_ = 0;
  std::optional<Rect> clip_;
  bool blend_ = true;
  std::vector<Vertex2D> vertices_;
  std::size_t bufferCapacity_ = 0;
};

}  // namespace rl::gfx
