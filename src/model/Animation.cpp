/*
 * Turns a clip and a time into the matrices of a posed model. SampleLocal fills a LocalPose, Blend
 * may mix a second one into it, and Compose multiplies the placements down the node tree into
 * world and joint matrices. Blending works on local placements, so it belongs before Compose.
 * Nothing is kept between calls, and Compose needs a pose with an entry for every node of the
 * model, as SampleLocal produces for that same model.
 */
#include "model/Animation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rl::model {
namespace {

// Keys hold x, y, z, w, while the constructor takes w first.
glm::quat ToQuat(const glm::vec4& v) {
  return glm::quat(v.w, v.x, v.y, v.z);
}

// Index of the last key at or before t (times ascending, at least one key).
std::size_t KeyBefore(const std::vector<float>& times, float t) {
  // Finds the first key later than t, then steps back one: with times 0, 1, 2 and t = 1 it lands
  // on 2 and gives index 1.
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

glm::vec4 Sample(const Channel& c, float t) {
  const std::size_t i = KeyBefore(c.times, t);
  // Values are held outside the keys; the last test covers a t before the first key, where the
  // fraction would be negative.
  if (c.interpolation == Interpolation::Step || i + 1 >= c.times.size() || t <= c.times[i]) return c.values[i];
  const float span = c.times[i + 1] - c.times[i];
  // With keys at 1 and 3, t = 1.5 gives 0.25.
  const float f = span > 0.0f ? (t - c.times[i]) / span : 0.0f;
  if (c.path != Path::Rotation) return glm::mix(c.values[i], c.values[i + 1], f);
  const glm::quat q = glm::slerp(ToQuat(c.values[i]), ToQuat(c.values[i + 1]), f);
  return {q.x, q.y, q.z, q.w};
}

// Sample indexes values by key time, so the counts must match; a channel that fails leaves its
// node at rest.
bool Usable(const Channel& c, std::size_t nodeCount) {
  return c.node >= 0 && static_cast<std::size_t>(c.node) < nodeCount && !c.times.empty() &&
         c.values.size() == c.times.size();
}

}  // namespace

float ClipTime(const Clip& clip, float time, bool loop) {
  // The remainder of a division by zero, or of an infinite time, is NaN.
  if (clip.duration <= 0.0f || !std::isfinite(time)) return 0.0f;
  if (!loop) return std::clamp(time, 0.0f, clip.duration);
  // The remainder keeps the sign of time: for a duration of 2, 5 gives 1, and -0.5 stays -0.5
  // until it is raised to 1.5.
  const float wrapped = std::fmod(time, clip.duration);
  return wrapped < 0.0f ? wrapped + clip.duration : wrapped;
}

void SampleLocal(const Model& model, int clip, float time, bool loop, LocalPose& out) {
  const std::size_t n = model.nodes.size();
  out.translation.resize(n);
  out.rotation.resize(n);
  out.scale.resize(n);
  // Writing the rest placement first clears what a reused pose held and covers nodes without a
  // channel, or a clip index out of range.
  for (std::size_t i = 0; i < n; ++i) {
    out.translation[i] = model.nodes[i].translation;
    out.rotation[i] = model.nodes[i].rotation;
    out.scale[i] = model.nodes[i].scale;
  }
  if (clip < 0 || static_cast<std::size_t>(clip) >= model.clips.size()) return;
  const Clip& c = model.clips[static_cast<std::size_t>(clip)];
  const float t = ClipTime(c, time, loop);
  for (const Channel& ch : c.channels) {
    if (!Usable(ch, n)) continue;
    const glm::vec4 v = Sample(ch, t);
    const auto node = static_cast<std::size_t>(ch.node);
    switch (ch.path) {
      case Path::Translation:
        out.translation[node] = glm::vec3(v);
        break;
      case Path::Rotation:
        // Held and stepped keys come back as stored, and a length other than 1 would distort the
        // matrix.
        out.rotation[node] = glm::normalize(ToQuat(v));
        break;
      case Path::Scale:
        out.scale[node] = glm::vec3(v);
        break;
    }
  }
}

void Blend(LocalPose& a, const LocalPose& b, float t) {
  const std::size_t n = std::min(a.translation.size(), b.translation.size());
  for (std::size_t i = 0; i < n; ++i) {
    a.translation[i] = glm::mix(a.translation[i], b.translation[i], t);
    a.rotation[i] = glm::slerp(a.rotation[i], b.rotation[i], t);
    a.scale[i] = glm::mix(a.scale[i], b.scale[i], t);
  }
}

void Compose(const Model& model, const LocalPose& local, Pose& out) {
  const std::size_t n = model.nodes.size();
  out.nodeWorld.assign(n, glm::mat4(1.0f));
  std::vector<bool> done(n, false);
  // Parents first: each node climbs to the nearest placed ancestor and is
  // placed on the way back down, so a long chain costs its length, not its
  // square. The loader guarantees a tree; the step bound keeps a bad one finite.
  std::vector<std::size_t> chain;
  for (std::size_t i = 0; i < n; ++i) {
    chain.clear();
    // In a loop of parents no node is placed yet, so the climb stops only at n + 1 entries; the
    // repeats are skipped below.
    for (std::size_t at = i; !done[at] && chain.size() <= n;) {
      chain.push_back(at);
      const int parent = model.nodes[at].parent;
      if (parent < 0 || static_cast<std::size_t>(parent) >= n) break;
      at = static_cast<std::size_t>(parent);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const std::size_t k = *it;
      if (done[k]) continue;
      const int parent = model.nodes[k].parent;
      // The rightmost factor acts first: scale, then rotation, then translation.
      const glm::mat4 m = glm::translate(glm::mat4(1.0f), local.translation[k]) * glm::mat4_cast(local.rotation[k]) *
                          glm::scale(glm::mat4(1.0f), local.scale[k]);
      const bool placedParent =
          parent >= 0 && static_cast<std::size_t>(parent) < n && done[static_cast<std::size_t>(parent)];
      out.nodeWorld[k] = placedParent ? out.nodeWorld[static_cast<std::size_t>(parent)] * m : m;
      done[k] = true;
    }
  }
  out.jointMatrices.resize(model.skins.size());
  for (std::size_t s = 0; s < model.skins.size(); ++s) {
    const Skin& skin = model.skins[s];
    auto& joints = out.jointMatrices[s];
    joints.resize(skin.joints.size());
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
      const int node = skin.joints[j];
      const glm::mat4 world = node >= 0 && static_cast<std::size_t>(node) < n
                                  ? out.nodeWorld[static_cast<std::size_t>(node)]
                                  : glm::mat4(1.0f);
      // The inverse bind matrix takes a vertex into the joint's own space before the joint's world
      // matrix moves it.
      joints[j] = j < skin.inverseBind.size() ? world * skin.inverseBind[j] : world;
    }
  }
}

}  // namespace rl::model
