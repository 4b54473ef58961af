#include "render/QuadBatch.h"

#include <cmath>

#include "render/GlProgram.h"
#include "render/GpuCounters.h"

namespace rl::gfx {
namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

QuadBatch::QuadBatch() {
  program_ = BuildProgram("canvas", kVertex, kFragment);
  if (program_ == 0) return;
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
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
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

QuadBatch::~QuadBatch() {
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  GpuCounters::Get().bufferBytes -= static_cast<std::int64_t>(bufferCapacity_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (program_ != 0) glDeleteProgram(program_);
}

void QuadBatch::Begin(int outputWidth, int outputHeight) {
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  vertices_.clear();
  texture_ = 0;
  clip_.reset();
  blend_ = true;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // The canvas's alpha blend: colour over, coverage accumulates.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
  if (texture == 0) texture = white_;
  if (texture != texture_) Flush();
  texture_ = texture;
}

void QuadBatch::Quad(GLuint texture, const Vec2 corners[4], const Rect& uv, const Color& c) {
  Use(texture);
  const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  for (const int i : {0, 1, 2, 0, 2, 3}) {
    vertices_.push_back({corners[i].x, corners[i].y, t[i].x, t[i].y, c.r, c.g, c.b, c.a});
  }
}

void QuadBatch::Triangles(GLuint texture, const std::vector<Vertex2D>& triangles) {
  Use(texture);
  vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
}

void QuadBatch::Flush() {
  if (vertices_.empty() || program_ == 0) {
    vertices_.clear();
    return;
  }
  if (clip_) {
    glEnable(GL_SCISSOR_TEST);
    const int x0 = static_cast<int>(std::lround(clip_->x));
    const int y0 = static_cast<int>(std::lround(clip_->y));
    const int x1 = static_cast<int>(std::lround(clip_->x + clip_->w));
    const int y1 = static_cast<int>(std::lround(clip_->y + clip_->h));
    glScissor(x0, outputHeight_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  if (blend_) {
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_BLEND);
  }
  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::size_t bytes = vertices_.size() * sizeof(Vertex2D);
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
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
}

}  // namespace rl::gfx
