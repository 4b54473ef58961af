#pragma once

// What the crosshair is on, as drawn: the level's walls and every pickable
// triangle (in its id colour, see ModelFigures.h) drawn from the frame's
// camera into a small picture, and the id at its middle read back. For tests
// and scenario checks only; lives with the world renderer (one GL context).
//
//   view::Picked hit = view::PickCentre(levelView);

#include <cstdint>
#include <string>
#include <vector>

#include "render/GlProgram.h"
#include "render/GpuMesh.h"
#include "render/RenderTarget.h"
#include "render/WorldFrame.h"
#include "render/WorldRenderer.h"

namespace rl {
class GameObject;
}
namespace rl::fps {
class GridMap;
}

namespace rl::view {

class LevelView;

class PickPass : public gfx::WorldRenderer::Attachment {
 public:
  // 0: nothing there (sky, floor or a wall of `map` is nearer).
  std::uint32_t IdAtCentre(const gfx::WorldFrame& frame, const fps::GridMap* map, const gfx::MeshData& ids);

 private:
  bool Ready();
  void EnsureLevel(const fps::GridMap& map);

  gfx::GlProgram program_;
  GLint viewProj_ = -1;
  GLint walls_ = -1;
  bool failed_ = false;
  gfx::RenderTarget target_;
  gfx::GpuMesh level_;
  gfx::GpuMesh ids_;
  const fps::GridMap* levelMap_ = nullptr;
  std::vector<std::string> levelRows_;
};

// What the crosshair is on in the view's picture this frame: the object of the model
// drawn there and the body part whose bones that triangle follows (null for
// gear such as the rifle). Both null for nothing, a wall, or no GL context.
struct Picked {
  GameObject* object = nullptr;
  GameObject* part = nullptr;
};
Picked PickCentre(const LevelView& view);

}  // namespace rl::view
