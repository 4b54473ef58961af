/*
 * Gathers triangles in a CPU-side list and draws them when the texture, clip or blending changes,
 * or at the end. Quad and Triangles first go through Use, which settles the texture, while SetClip
 * and SetBlend send what is queued under the old state before changing it. Flush sets the GL
 * state, uploads the list into one reused buffer and draws it. Adding belongs between Begin and
 * End, since Begin empties the list and resets clip, texture and blending.
 */
#include "render/QuadBatch.h"

#include <cmath>

#include "render/GlProgram.h"
#include "render/GlState.h"
#include "render/GpuCounters.h"

namespace rl::gfx {
namespace {

// Screen pictures: straight alpha over what is there, or nothing read back for what covers it.
constexpr PassState kBlended{.blend = Blend::CanvasAlpha};
constexpr PassState kOpaque{};

}  // namespace

QuadBatch::QuadBatch() {
  program_ = GlProgram::Build(kRenderShadersTable, "canvas.vert", "canvas.frag");
  if (!program_.ok()) return;
  program_.Find({{"uScreen", &screenUniform_}});
  white_ = GlTexture::White();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The offsets below follow Vertex2D's field order: position at float 0, texture coordinates at
  // 2, colour at 4.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  // GL takes an offset into the bound buffer in a pointer's clothing.
  const auto at = [](std::size_t offset) {
    return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
  };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(4 * sizeof(float)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  // Takes back exactly what Flush added, since the capacity is the sum of its growth steps.
  GpuCounters::Get().bufferBytes -= static_cast<std::int64_t>(bufferCapacity_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(int outputWidth, int outputHeight) {
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  vertices_.clear();
  texture_ = 0;
  clip_.reset();
  blend_ = true;
  GlState::Apply(kBlended);
  GlState::Scissor(false);
  glViewport(0, 0, outputWidth, outputHeight);
}

void QuadBatch::SetClip(const Rect* r) {
  if ((r == nullptr && !clip_) || (r != nullptr && clip_ && *clip_ == *r)) return;
  Flush();
  if (r == nullptr) {
    clip_.reset();
    return;
  }
  clip_ = *r;
}

void QuadBatch::SetBlend(bool on) {
  if (on == blend_) return;
  Flush();
  blend_ = on;
}

void QuadBatch::Use(GLuint texture) {
  if (texture == 0) texture = white_->id;
  if (texture != texture_) Flush();
  texture_ = texture;
}

void QuadBatch::Quad(GLuint texture, const Vec2 corners[4], const Rect& uv, const Color& c) {
  Use(texture);
  const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  // Two triangles sharing the diagonal from corner 0 to corner 2; shared corners are written twice
  // because there is no index buffer.
  for (const int i : {0, 1, 2, 0, 2, 3}) {
    vertices_.push_back({corners[i].x, corners[i].y, t[i].x, t[i].y, c.r, c.g, c.b, c.a});
  }
}

void QuadBatch::Triangles(GLuint texture, const std::vector<Vertex2D>& triangles) {
  Use(texture);
  vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
}

void QuadBatch::Flush() {
  if (vertices_.empty() || !program_.ok()) {
    vertices_.clear();
    return;
  }
  GlState::Scissor(clip_.has_value());
  if (clip_) {
    // The edges are rounded, not the width, so neighbouring clips meet: x 10.4 with w 10.2 covers
    // 10 to 21, and a clip starting at 20.6 begins at 21.
    const int x0 = static_cast<int>(std::lround(clip_->x));
    const int y0 = static_cast<int>(std::lround(clip_->y));
    const int x1 = static_cast<int>(std::lround(clip_->x + clip_->w));
    const int y1 = static_cast<int>(std::lround(clip_->y + clip_->h));
    // GL counts scissor rows from the bottom: in an output 720 high, a clip from y 10 to 30 starts
    // at row 690 and is 20 tall. A negative size is a GL error, hence the max.
    glScissor(x0, outputHeight_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }
  GlState::Apply(blend_ ? kBlended : kOpaque);
  glUseProgram(program_.id());
  glUniform2f(screenUniform_, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex2D);
  // The buffer only grows, and only the growth is counted: going from one quad's 192 bytes to 384
  // adds 192. Smaller batches overwrite its start.
  if (bytes > bufferCapacity_) {
    GpuCounters::Get().bufferBytes += static_cast<std::int64_t>(bytes - bufferCapacity_);
    bufferCapacity_ = bytes;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices_.data(), GL_STREAM_DRAW);
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  GpuCounters::Get().CountDraw(static_cast<std::int64_t>(vertices_.size() / 3));
  glBindVertexArray(0);
  vertices_.clear();
}

void QuadBatch::End() {
  Flush();
  GlState::Scissor(false);
}

}  // namespace rl::gfx
