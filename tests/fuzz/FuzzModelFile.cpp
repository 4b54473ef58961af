// libFuzzer target: any bytes as a model file, read and posed as a level does.
// The reader must give a model or one line saying why not, never crash, and a
// model it gives must pose without fault. Run by hand; see README.md beside this file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/GlbLoader.h"
#include "model/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string problem;
  const auto model = rl::model::LoadGlbBytes(std::span<const std::uint8_t>(data, size), "models/fuzz", problem);
  if (!model) return 0;
  rl::model::Pose pose;
  for (int clip = -1; clip <= static_cast<int>(model->clips.size()); ++clip) {
    for (const float t : {0.0f, 0.5f, 1e9f}) rl::model::Evaluate(*model, clip, t, clip % 2 == 0, pose);
  }
  return 0;
}
