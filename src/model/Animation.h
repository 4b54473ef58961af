#pragma once

// The steps behind Evaluate, for callers that blend two clips (a cross-fade).

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "model/Model.h"

namespace rl::model {

// Every node's local placement.
struct LocalPose {
  std::vector<glm::vec3> translation;
  std::vector<glm::quat> rotation;
  std::vector<glm::vec3> scale;
};

// The clip's time for `time` seconds played: wrapped when looping, else held at the ends.
float ClipTime(const Clip& clip, float time, bool loop);
// Rest placement of every node, overridden by the clip's channels at `time`.
void SampleLocal(const Model& model, int clip, float time, bool loop, LocalPose& out);
// Moves `a` toward `b` by `t` (0: a, 1: b).
void Blend(LocalPose& a, const LocalPose& b, float t);
// World matrices from local placements, and the skins' joint matrices.
void Compose(const Model& model, const LocalPose& local, Pose& out);

}  // namespace rl::model
