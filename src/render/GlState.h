#pragma once

// What a pass needs of the fixed GL state, declared by the pass and applied
// through one cache that touches only what differs from the pass before. No
// pass relies on what another left: each names all of it.
//
//   constexpr PassState kSky{.depthTest = true, .depthWrite = false, .depthFunc = DepthFunc::LessEqual};
//   GlState::Apply(kSky);

#include <cstdint>

#include "render/Gl.h"

namespace rl::gfx {

enum class Blend : std::uint8_t {
  None,
  Alpha,       // straight alpha over what is there
  Additive,    // glows: adds its colour times its alpha
  CanvasAlpha  // straight alpha for colour, the picture's own alpha kept for the output
};
enum class DepthFunc : std::uint8_t { Less, LessEqual };

struct PassState {
  bool depthTest = false;
  bool depthWrite = false;
  DepthFunc depthFunc = DepthFunc::Less;
  Blend blend = Blend::None;
  bool cull = false;           // off everywhere: thin surfaces are seen from both sides
  bool polygonOffset = false;  // the shadow map's slope bias
};

class GlState {
 public:
  // Sets every part of `state` that differs from the last applied one.
  static void Apply(const PassState& state);
  // Scissor is per draw (the canvas clips), kept apart from the pass state.
  static void Scissor(bool on);
  // Clears the bound framebuffer whole: depth writes on and no scissor, as a clear needs.
  static void Clear(GLbitfield mask);
  // Forgets what is known (a new context, or GL touched outside these calls).
  static void Invalidate();
};

}  // namespace rl::gfx
