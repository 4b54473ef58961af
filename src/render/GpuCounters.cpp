/*
 * Holds the one set of counters the renderer's code shares.
 */
#include "render/GpuCounters.h"

namespace rl::gfx {

GpuCounters& GpuCounters::Get() {
  static GpuCounters counters;
  return counters;
}

}  // namespace rl::gfx
