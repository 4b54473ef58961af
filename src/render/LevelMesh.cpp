/*
 * Sums the triangles of the floor, ceiling, wall and scenery batches into one level total.
 */
#include "render/LevelMesh.h"

namespace rl::gfx {

std::size_t LevelMesh::triangleCount() const {
  std::size_t n = floor.mesh.triangleCount() + ceiling.mesh.triangleCount();
  for (const Batch& b : walls) n += b.mesh.triangleCount();
  for (const Batch& b : scenery) n += b.mesh.triangleCount();
  return n;
}

}  // namespace rl::gfx
