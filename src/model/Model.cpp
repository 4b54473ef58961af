/*
 * Answers name lookups on a loaded model and turns a clip and a time into a pose. Evaluate first
 * samples the clip into a LocalPose, which Compose then turns into the matrices of the Pose.
 */
#include "model/Model.h"

#include <algorithm>

#include "model/Animation.h"

namespace rl::model {
namespace {

template <class T>
int FindByName(const std::vector<T>& items, std::string_view name) {
  // When a name occurs twice, the lowest index wins.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int Model::FindNode(std::string_view name) const {
  return FindByName(nodes, name);
}

int Model::FindClip(std::string_view name) const {
  return FindByName(clips, name);
}

std::vector<std::string> Model::PartNames() const {
  std::vector<std::string> names;
  for (const Node& node : nodes) {
    if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= meshes.size()) continue;
    for (const Primitive& p : meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      // Several nodes can share a mesh and several primitives a part, so a name is added only at
      // its first use.
      if (std::find(names.begin(), names.end(), p.part) == names.end()) names.push_back(p.part);
    }
  }
  return names;
}

void Model::ReleasePixels() {
  // Swapping with an empty vector gives the memory back, which clear() need not do; width and
  // height stay.
  for (Texture& t : textures) std::vector<std::uint8_t>().swap(t.rgba);
}

Pose Evaluate(const Model& model, int clip, float time, bool loop) {
  Pose pose;
  Evaluate(model, clip, time, loop, pose);
  return pose;
}

void Evaluate(const Model& model, int clip, float time, bool loop, Pose& out) {
  LocalPose local;
  SampleLocal(model, clip, time, loop, local);
  Compose(model, local, out);
}

}  // namespace rl::model
