#pragma once

#include <cstdint>

namespace rl::gfx {

// What the renderer asked of the GPU: per frame (reset by BeginFrame) and
// what it holds now. The benchmarks read these.
struct GpuCounters {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  std::int64_t textureBytes = 0;  // held now
  std::int64_t bufferBytes = 0;   // held now

  void BeginFrame() {
    drawCalls = 0;
    triangles = 0;
  }
  void CountDraw(std::int64_t triangleCount) {
    ++drawCalls;
    triangles += triangleCount;
  }
  static GpuCounters& Get();
};

}  // namespace rl::gfx
