/*
 * Owns an off-screen colour texture with its depth buffer and, when samples are asked for, a
 * second multisampled framebuffer that drawing goes to instead. The order is Ensure, Bind, draw,
 * then Resolve, which copies the samples into the texture where there are any and returns it.
 * Ensure rebuilds everything when size or samples change, so a texture name from an earlier
 * Resolve is then no longer valid. The memory held is added to the shared counters and taken off
 * again in Release.
 */
#include "render/RenderTarget.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "render/GpuCounters.h"

namespace rl::gfx {
namespace {

// The driver's most samples a picture may have, asked once: it does not change.
int MostSamples() {
  // The first call needs a current GL context, since its answer is kept for the rest of the run.
  static const int most = [] {
    GLint n = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &n);
    return static_cast<int>(n);
  }();
  return most;
}

const char* StatusName(GLenum status) {
  switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
      return "an attachment is incomplete";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
      return "nothing is attached";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
      return "the attachments differ in size";
    case GL_FRAMEBUFFER_UNSUPPORTED:
      return "the driver does not support these formats together";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
      return "the attachments differ in samples";
    default:
      return "unknown status";
  }
}

}  // namespace

// Checks whatever is bound to GL_FRAMEBUFFER at the moment, so it must run before another
// framebuffer is bound.
bool FramebufferComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Write(std::string("cannot draw into the ") + what + ": its framebuffer is incomplete (" + StatusName(status) +
             ", 0x" +
             [status] {
               char hex[16];
               std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(status));
               return std::string(hex);
             }() +
             ")");
  return false;
}

void RenderTarget::Ensure(int width, int height, int samples) {
  // Clamped before the comparison below, so the granted count is what gets compared: asking for 4
  // where the driver allows 2 gives 2, and the same request next time keeps the buffers. A count
  // of 1 becomes 0, the plain path.
  if (samples > 0) {
    samples = std::min(samples, MostSamples());
    if (samples < 2) samples = 0;
  }
  if (width == width_ && height == height_ && samples == samples_ && framebuffer_ != 0) return;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const long long pixels = static_cast<long long>(width) * height;
  // Counted at 4 bytes for each colour or depth value: 1280 x 720 is 921,600 pixels, so 7,372,800
  // bytes plain, or 33,177,600 with 4 samples, the single-sample texture included.
  bytes_ = pixels * 4;
  if (samples_ == 0) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bytes_ += pixels * 4;
    FramebufferComplete("off-screen picture");
  } else {
    // Checked while the texture's framebuffer is still bound; it has no depth buffer because it
    // only receives the resolved colour.
    FramebufferComplete("off-screen picture");
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glGenRenderbuffers(1, &msDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
    bytes_ += pixels * 8 * samples_;
    FramebufferComplete("multisampled off-screen picture");
  }
  GpuCounters::Get().textureBytes += bytes_;
  // Leaves framebuffer 0 bound, so Bind must come before drawing into the picture.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glViewport(0, 0, width_, height_);
}

GLuint RenderTarget::Resolve() const {
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Both rectangles are the same because a multisampled blit may not scale or move the picture.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return texture_;
}

void RenderTarget::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (msFramebuffer_ != 0) glDeleteFramebuffers(1, &msFramebuffer_);
  if (msColor_ != 0) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_ != 0) glDeleteRenderbuffers(1, &msDepth_);
  // With names and byte count at zero, a second Release frees and subtracts nothing, and the next
  // Ensure has to allocate.
  framebuffer_ = texture_ = depth_ = msFramebuffer_ = msColor_ = msDepth_ = 0;
  GpuCounters::Get().textureBytes -= bytes_;
  bytes_ = 0;
  width_ = height_ = samples_ = 0;
}

}  // namespace rl::gfx
