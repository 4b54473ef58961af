#pragma once

// What the crosshair is on, as drawn: the level's walls and every pickable
// triangle (in its id colour, see ModelFigures.h) drawn from the frame's
// camera into a small picture, and the id at its middle read back. Lives with
// the world renderer (one GL context).
//
//   MeshData ids;  gfx::AddModelIds(*renderer, idOfNode, ids);
//   std::uint32_t id = WorldRenderer::Active()->picker().IdAtCentre(frame, ids);

#include <cstdint>
#include <string>
#include <vector>

#include "render/Gl.h"
#include "render/GpuMesh.h"
#include "render/RenderTarget.h"
#include "render/WorldFrame.h"

namespace rl::gfx {

class PickPass {
 public:
  PickPass() = default;
  PickPass(const PickPass&) = delete;
  PickPass& operator=(const PickPass&) = delete;
  ~PickPass();

  // 0: nothing there (sky, floor or a wall is nearer).
  std::uint32_t IdAtCentre(const WorldFrame& frame, const MeshData& ids);

 private:
  bool Ready();
  void EnsureLevel(const fps::GridMap& map);

  GLuint program_ = 0;
  GLint viewProj_ = -1;
  GLint walls_ = -1;
  bool failed_ = false;
  RenderTarget target_;
  GpuMesh level_;
  GpuMesh ids_;
  const fps::GridMap* levelMap_ = nullptr;
  std::vector<std::string> levelRows_;
};

}  // namespace rl::gfx
