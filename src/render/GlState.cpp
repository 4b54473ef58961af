/*
 * Sets depth, blend, cull, polygon offset and scissor state through a cache of what was last set.
 * Apply and Scissor compare against that cache and skip calls that would change nothing; Clear
 * goes through both. The cache is one static shared by all callers, so direct GL changes to this
 * state must be followed by Invalidate.
 */
#include "render/GlState.h"

#include <optional>

namespace rl::gfx {
namespace {

// What this context holds, as set through the cache; empty: unknown.
struct Known {
  std::optional<PassState> pass;
  std::optional<bool> scissor;
  std::optional<Blend> blendFunction;
};

Known& Cache() {
  static Known known;
  return known;
}

void Toggle(GLenum cap, bool on) {
  on ? glEnable(cap) : glDisable(cap);
}

void SetBlend(Blend blend) {
  switch (blend) {
    case Blend::None:
      break;
    case Blend::Alpha:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Additive:
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case Blend::CanvasAlpha:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

}  // namespace

void GlState::Apply(const PassState& s) {
  Known& k = Cache();
  // With no known pass, the defaults in old are only placeholders, so every comparison is
  // bypassed.
  const bool all = !k.pass.has_value();
  const PassState old = k.pass.value_or(PassState{});
  if (all || old.depthTest != s.depthTest) Toggle(GL_DEPTH_TEST, s.depthTest);
  if (all || old.depthWrite != s.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  if (all || old.depthFunc != s.depthFunc) glDepthFunc(s.depthFunc == DepthFunc::Less ? GL_LESS : GL_LEQUAL);
  if (all || (old.blend == Blend::None) != (s.blend == Blend::None)) Toggle(GL_BLEND, s.blend != Blend::None);
  // The function outlives blending being off, so it is remembered on its own.
  if (s.blend != Blend::None && k.blendFunction != s.blend) {
    SetBlend(s.blend);
    k.blendFunction = s.blend;
  }
  if (all || old.cull != s.cull) Toggle(GL_CULL_FACE, s.cull);
  if (all || old.polygonOffset != s.polygonOffset) {
    Toggle(GL_POLYGON_OFFSET_FILL, s.polygonOffset);
    if (s.polygonOffset) glPolygonOffset(1.5f, 2.0f);
  }
  k.pass = s;
}

void GlState::Scissor(bool on) {
  std::optional<bool>& known = Cache().scissor;
  if (known == on) return;
  Toggle(GL_SCISSOR_TEST, on);
  known = on;
}

void GlState::Clear(GLbitfield mask) {
  if ((mask & GL_DEPTH_BUFFER_BIT) != 0) {
    // The depth mask also governs glClear. The change goes through Apply, so the cache records it
    // and the next pass turns writes off again if it needs to.
    PassState writing = Cache().pass.value_or(PassState{});
    writing.depthWrite = true;
    Apply(writing);
  }
  // glClear is limited by the scissor box; a caller that clips must switch scissor on again
  // afterwards.
  Scissor(false);
  glClear(mask);
}

void GlState::Invalidate() {
  Cache() = Known{};
}

}  // namespace rl::gfx
