// The generated models, damaged some hundreds of ways by a seeded generator
// and read as a level reads them: each case is refused with one line, or reads
// as a model whose every index is in range and that poses without fault. An
// abort, a hang or a sanitizer report fails it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ModelMutator.h"
#include "model/GlbLoader.h"
#include "model/Model.h"

namespace modeltest {
namespace {

constexpr unsigned kSeed = 20261231;
constexpr int kShards = 4;
constexpr int kCasesPerShard = 300;

// What a drawn, posed model relies on; returns the first broken promise.
std::string Broken(const rl::model::Model& m) {
  for (const rl::model::Mesh& mesh : m.meshes) {
    for (const rl::model::Primitive& p : mesh.primitives) {
      const std::size_t n = p.positions.size();
      if (p.normals.size() != n) return "normals unlike positions";
      if (!p.uvs.empty() && p.uvs.size() != n) return "texture coordinates unlike positions";
      if (p.joints.size() != p.weights.size() || (!p.joints.empty() && p.joints.size() != n)) return "joints";
      if (p.indices.size() % 3 != 0) return "an incomplete triangle";
      for (const std::uint32_t i : p.indices) {
        if (i >= n) return "an index past the vertices";
      }
      if (p.material >= static_cast<int>(m.materials.size())) return "a material past the list";
    }
  }
  for (const rl::model::Material& mat : m.materials) {
    if (mat.texture >= static_cast<int>(m.textures.size())) return "a texture past the list";
  }
  for (const rl::model::Texture& t : m.textures) {
    if (t.rgba.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4) return "pixels";
  }
  for (const rl::model::Node& node : m.nodes) {
    if (node.mesh >= static_cast<int>(m.meshes.size()) || node.skin >= static_cast<int>(m.skins.size())) return "node";
    if (node.parent >= static_cast<int>(m.nodes.size())) return "a parent past the nodes";
  }
  for (const rl::model::Skin& skin : m.skins) {
    if (skin.inverseBind.size() != skin.joints.size()) return "a skin's matrices unlike its joints";
  }
  return {};
}

class ModelMutationTest : public ::testing::TestWithParam<int> {};

TEST_P(ModelMutationTest, IsRefusedWithOneLineOrReadsWhole) {
  static const ModelMutator mutator(RIDGELINE_ASSET_DIR);
  ASSERT_FALSE(mutator.files().empty()) << "no generated models in " << RIDGELINE_ASSET_DIR;
  std::mt19937 rng(kSeed + static_cast<unsigned>(GetParam()));
  // Replaying one case under a debugger: RIDGELINE_MUTATION_CASE=N runs that case alone.
  const char* only = std::getenv("RIDGELINE_MUTATION_CASE");
  int refused = 0;
  int loaded = 0;
  for (int i = 0; i < kCasesPerShard; ++i) {
    const int index = GetParam() * kCasesPerShard + i;
    const ModelMutation m = mutator.Make(static_cast<std::size_t>(index), rng);
    if (only != nullptr && std::atoi(only) != index) continue;
    const std::string label =
        "case " + std::to_string(index) + ": " + m.kind + " " + m.file + " at " + m.place.substr(0, 120);
    SCOPED_TRACE(label);
    if (only != nullptr) std::printf("%s\n", label.c_str());
    std::string problem;
    const auto model = rl::model::LoadGlbBytes(m.bytes, "models/mutated", problem);
    if (!model) {
      ++refused;
      EXPECT_FALSE(problem.empty());
      EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
      EXPECT_LT(problem.size(), 400u) << problem;
      continue;
    }
    ++loaded;
    EXPECT_EQ(Broken(*model), "");
    // Posed as the level does, at the times a level reaches and some it never should.
    for (int clip = -1; clip <= static_cast<int>(model->clips.size()); ++clip) {
      for (const float t : {0.0f, 0.37f, 5.0f, 1e9f, -1.0f}) {
        const rl::model::Pose pose = rl::model::Evaluate(*model, clip, t, clip % 2 == 0);
        EXPECT_EQ(pose.nodeWorld.size(), model->nodes.size());
      }
    }
  }
  std::printf("shard %d: %d cases: %d refused with one line, %d read whole\n", GetParam(), refused + loaded, refused,
              loaded);
}

INSTANTIATE_TEST_SUITE_P(Shards, ModelMutationTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace modeltest
