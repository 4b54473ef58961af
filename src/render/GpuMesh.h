#pragma once

#include "render/Gl.h"
#include "render/MeshData.h"

namespace rl::gfx {

// A mesh in GPU buffers, drawn with one call. Attribute slots: 0 position,
// 1 normal, 2 uv, 3 colour.
class GpuMesh {
 public:
  GpuMesh() = default;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  ~GpuMesh() { Release(); }

  // Static meshes upload once; streamed ones are refilled every frame.
  void Upload(const MeshData& data, bool streamed = false);
  void Draw() const;
  void Release();
  bool empty() const { return indexCount_ == 0; }

 private:
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLsizei indexCount_ = 0;
  std::size_t vertexBytes_ = 0;
  std::size_t indexBytes_ = 0;
};

}  // namespace rl::gfx
