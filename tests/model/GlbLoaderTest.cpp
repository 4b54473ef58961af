#include <gtest/gtest.h>

#include <functional>

#include "ModelTestFiles.h"
#include "model/GlbLoader.h"

namespace {

using rl::model::LoadGlbBytes;
using rl::model::Model;

std::optional<Model> Load(const std::vector<std::uint8_t>& bytes, std::string& problem) {
  return LoadGlbBytes(bytes, "models/test", problem);
}

TEST(GlbLoaderTest, ReadsTheGeneratedSoldierWhole) {
  std::string problem;
  const auto m = Load(modeltest::ReadAsset("models/soldier"), problem);
  ASSERT_TRUE(m) << problem;
  ASSERT_EQ(m->skins.size(), 1u);
  ASSERT_EQ(m->meshes.size(), 1u);
  const rl::model::Primitive& body = m->meshes[0].primitives.at(0);
  EXPECT_EQ(body.joints.size(), body.positions.size());
  EXPECT_EQ(body.normals.size(), body.positions.size());
  EXPECT_EQ(body.uvs.size(), body.positions.size());
  ASSERT_EQ(m->textures.size(), 1u);
  EXPECT_EQ(m->textures[0].rgba.size(), std::size_t(m->textures[0].width * m->textures[0].height * 4));
  for (const char* clip : {"idle", "walk", "run", "aim", "fire", "hit", "death"}) {
    const int c = m->FindClip(clip);
    ASSERT_GE(c, 0) << clip;
    EXPECT_GT(m->clips[std::size_t(c)].duration, 0.1f) << clip;
  }
  for (const char* node : {"head", "muzzle", "hips", "chest", "thigh_l", "shin_r"})
    EXPECT_GE(m->FindNode(node), 0) << node;
  for (std::size_t i = 0; i < m->nodes.size(); ++i) {
    for (const int child : m->nodes[i].children) EXPECT_EQ(m->nodes[std::size_t(child)].parent, int(i));
  }
  EXPECT_EQ(m->roots.size(), 1u);
}

TEST(GlbLoaderTest, EveryWeaponHasAMuzzleAndEveryBlockATexture) {
  for (const char* name :
       {"models/fps_rifle", "models/fps_pistol", "models/fps_smg", "models/fps_shotgun", "models/fps_sniper",
        "models/fps_lmg", "models/fps_grenade", "models/wall_block", "models/crate"}) {
    std::string problem;
    const auto m = Load(modeltest::ReadAsset(name), problem);
    ASSERT_TRUE(m) << name << ": " << problem;
    const bool weapon = std::string(name).find("fps_") != std::string::npos;
    if (weapon) {
      EXPECT_GE(m->FindNode("muzzle"), 0) << name;
    }
    ASSERT_FALSE(m->materials.empty()) << name;
    EXPECT_EQ(m->materials[0].texture, 0) << name;
    EXPECT_FALSE(m->meshes.at(0).primitives.at(0).indices.empty()) << name;
  }
}

// A good file damaged in one place; each must be refused with a sentence that names the fault.
struct Broken {
  const char* what;
  const char* source;
  std::function<void(modeltest::Glb&)> damage;
  const char* expected;  // a piece of the problem text
};

TEST(GlbLoaderTest, RefusesEveryBrokenFixtureWithItsProblem) {
  const std::vector<Broken> cases = {
      {"accessor past its view", "models/crate", [](modeltest::Glb& g) { g.json["accessors"][0]["count"] = 100000; },
       "reaches past"},
      {"accessor that does not exist", "models/crate",
       [](modeltest::Glb& g) { g.json["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 99; }, "accessor"},
      {"missing buffer data", "models/crate",
       [](modeltest::Glb& g) {
         g.hasBin = false;
         g.bin.clear();
       },
       "Buffer"},
      {"short buffer", "models/crate", [](modeltest::Glb& g) { g.bin.resize(64); }, "byteLength"},
      {"missing texture", "models/crate",
       [](modeltest::Glb& g) { g.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 5; },
       "texture 5"},
      {"texture without its picture", "models/crate", [](modeltest::Glb& g) { g.json["textures"][0]["source"] = 3; },
       "picture 3"},
      {"index out of range", "models/crate",
       [](modeltest::Glb& g) {
         const int indices = g.json["meshes"][0]["primitives"][0]["indices"];
         const int view = g.json["accessors"][indices]["bufferView"];
         const std::size_t at = g.json["bufferViews"][view].value("byteOffset", 0);
         g.bin[at + 1] = 0x7f;  // the first index becomes a vertex far past the end
       },
       "out of range"},
      {"skinned mesh without a skin", "models/soldier",
       [](modeltest::Glb& g) {
         g.json.erase("skins");
         for (auto& node : g.json["nodes"]) node.erase("skin");
       },
       "no skin"},
      {"joint the skin lacks", "models/soldier",
       [](modeltest::Glb& g) {
         g.json["skins"][0]["joints"] = nlohmann::json::array({2});
         g.json["skins"][0].erase("inverseBindMatrices");
       },
       "joint its skin lacks"},
      {"clip aimed at a missing node", "models/soldier",
       [](modeltest::Glb& g) { g.json["animations"][0]["channels"][0]["target"]["node"] = 999; }, "node 999"},
      {"node that is its own parent", "models/crate",
       [](modeltest::Glb& g) { g.json["nodes"][0]["children"] = nlohmann::json::array({0}); }, "parent"},
  };
  for (const Broken& c : cases) {
    modeltest::Glb g = modeltest::Split(modeltest::ReadAsset(c.source));
    c.damage(g);
    std::string problem;
    EXPECT_FALSE(Load(modeltest::Join(g), problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
    EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line, not " << problem;
  }
}

TEST(GlbLoaderTest, RefusesFilesThatAreNotModels) {
  const std::vector<std::uint8_t> crate = modeltest::ReadAsset("models/crate");
  const std::vector<std::vector<std::uint8_t>> files = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<std::uint8_t>(crate.begin(), crate.begin() + long(crate.size() / 2)),  // truncated
      std::vector<std::uint8_t>(crate.begin(), crate.begin() + 30),
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string problem;
    EXPECT_FALSE(Load(files[i], problem)) << "file " << i;
    EXPECT_FALSE(problem.empty()) << "file " << i;
  }
}

}  // namespace
