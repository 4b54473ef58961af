/*
 * Checks the model reader against the generated assets, first as they are and then changed in
 * memory. Good files must yield the parts, clips, nodes and textures looked up by name. For the
 * altered ones, an asset is read, split into its JSON and binary halves, edited, joined again and
 * loaded, so the reader sees a complete file with a chosen change. Refusals are judged by the
 * problem text as well as by the empty result, while re-saved models are compared with the
 * original by posing both and measuring how far things moved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "ModelTestFiles.h"
#include "model/GlbLoader.h"

namespace {

using rl::model::LoadGlbBytes;
using rl::model::Model;

// Fixes the model name, which plays no part in these checks. An empty result means refused, with
// the reason left in `problem`.
std::optional<Model> Load(const std::vector<std::uint8_t>& bytes, std::string& problem) {
  return LoadGlbBytes(bytes, "models/test", problem);
}

TEST(GlbLoaderTest, ReadsTheGeneratedSoldierWhole) {
  std::string problem;
  const auto m = Load(modeltest::ReadAsset("models/soldier"), problem);
  ASSERT_TRUE(m) << problem;
  ASSERT_EQ(m->skins.size(), 1u);
  // A mesh for each part the game dresses, each named after it and skinned.
  std::vector<std::string> parts;
  // The part names are gathered in mesh order and compared as a list, so a reordered, missing or
  // extra mesh fails as well as a renamed one.
  for (const rl::model::Mesh& mesh : m->meshes) {
    ASSERT_EQ(mesh.primitives.size(), 1u) << mesh.name;
    parts.push_back(mesh.primitives[0].part);
    EXPECT_EQ(mesh.primitives[0].part, mesh.name);
  }
  EXPECT_EQ(parts, (std::vector<std::string>{"soldier", "uniform", "gear", "vest", "helmet", "cap"}));
  for (const rl::model::Node& node : m->nodes) {
    // A negative mesh index marks a node that draws nothing, such as a bone, and needs no skin.
    if (node.mesh >= 0) {
      EXPECT_EQ(node.skin, 0) << node.name;
    }
  }
  const rl::model::Primitive& body = m->meshes[0].primitives.at(0);
  // The vertex arrays run in parallel: entry i of each belongs to vertex i, so their sizes must
  // match.
  EXPECT_EQ(body.joints.size(), body.positions.size());
  EXPECT_EQ(body.normals.size(), body.positions.size());
  EXPECT_EQ(body.uvs.size(), body.positions.size());
  ASSERT_EQ(m->textures.size(), 1u);
  // Four bytes a pixel, whatever the picture in the file held: 2 x 2 pixels would be 16 bytes.
  EXPECT_EQ(m->textures[0].rgba.size(), std::size_t(m->textures[0].width * m->textures[0].height * 4));
  for (const char* clip : {"idle", "walk", "run", "aim", "fire", "hit", "death"}) {
    const int c = m->FindClip(clip);
    // Fatal, because a missing clip gives a negative index, which the cast below would turn into a
    // huge one.
    ASSERT_GE(c, 0) << clip;
    EXPECT_GT(m->clips[std::size_t(c)].duration, 0.1f) << clip;
  }
  for (const char* node : {"head", "muzzle", "hips", "chest", "thigh_l", "shin_r"})
    EXPECT_GE(m->FindNode(node), 0) << node;
  for (std::size_t i = 0; i < m->nodes.size(); ++i) {
    // Parent and child links are stored on both sides and have to agree.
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
    // The names with "fps_" are the weapons; the wall block and the crate have no muzzle to look
    // for.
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
  // Edits the split file in place, before it is joined and loaded.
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
         // Clear the flag as well as the bytes, so that the binary chunk is absent rather than
         // present and empty.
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
         // In glTF a missing byteOffset means 0, hence the default. The accessor's own offset is
         // not added, so the edit below relies on the indices starting at the head of their view.
         const std::size_t at = g.json["bufferViews"][view].value("byteOffset", 0);
         // The data is little-endian, so this is the second byte of the first index: with 16-bit
         // indices it becomes at least 0x7f00, or 32512.
         g.bin[at + 1] = 0x7f;  // the first index becomes a vertex far past the end
       },
       "out of range"},
      {"skinned mesh without a skin", "models/soldier",
       [](modeltest::Glb& g) {
         // Both sides go: the skins and the nodes' references to them. A reference left behind
         // would be a fault of its own.
         g.json.erase("skins");
         for (auto& node : g.json["nodes"]) node.erase("skin");
       },
       "no skin"},
      {"joint the skin lacks", "models/soldier",
       [](modeltest::Glb& g) {
         // With a single joint left, 0 is the only valid joint index and the soldier's other
         // indices point at nothing. The inverse bind matrices are optional in glTF, so dropping
         // them adds no second fault.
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
    // Read afresh for each case, so that the damage of one never carries over into the next.
    modeltest::Glb g = modeltest::Split(modeltest::ReadAsset(c.source));
    c.damage(g);
    std::string problem;
    EXPECT_FALSE(Load(modeltest::Join(g), problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
    // Matching the text proves the file was refused for the damage made here and not for something
    // else.
    EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what << ": one line, not " << problem;
  }
}

// A model that needs a tool's extension the reader does not read is refused with one line
// that names the extension, not with the fault its unread data then seems to have.
TEST(GlbLoaderTest, AModelNeedingAnUnreadExtensionSaysWhichItIs) {
  struct Case {
    const char* extension;
    const char* says;
  };
  const Case cases[] = {
      {"KHR_draco_mesh_compression",
       "needs the glTF extension \"KHR_draco_mesh_compression\" (meshes compressed with Draco)"},
      {"EXT_meshopt_compression", "needs the glTF extension \"EXT_meshopt_compression\" (meshes compressed with"},
      {"KHR_mesh_quantization", "needs the glTF extension \"KHR_mesh_quantization\""},
      {"EXT_made_up", "needs the glTF extension \"EXT_made_up\", which the game does not read"},
  };
  for (const Case& c : cases) {
    // Once with a skinned model and once with a weapon, as the extension must be named whatever
    // the file holds.
    for (const char* source : {"models/soldier", "models/fps_rifle"}) {
      modeltest::Glb g = modeltest::Split(modeltest::ReadAsset(source));
      modeltest::RequireExtension(g, c.extension);
      std::string problem;
      EXPECT_FALSE(Load(modeltest::Join(g), problem)) << c.extension;
      EXPECT_NE(problem.find(c.says), std::string::npos) << c.extension << ": " << problem;
      EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
  }
  // Only used, not required: read as ever.
  modeltest::Glb g = modeltest::Split(modeltest::ReadAsset("models/soldier"));
  // Works with or without an existing list: indexing a missing key adds a null, and push_back
  // turns a null into an array.
  g.json["extensionsUsed"].push_back("KHR_materials_emissive_strength");
  std::string problem;
  EXPECT_TRUE(Load(modeltest::Join(g), problem)) << problem;
}

// Re-saved by a tool that merges equal materials and flattens the node tree, our models keep
// every part the game finds by name, where it was: the same parts, the same rest-pose places.
TEST(GlbLoaderTest, ModelsResavedByOtherToolsKeepTheirPartsAndPlaces) {
  struct Resave {
    const char* what;
    std::function<void(modeltest::Glb&)> apply;
  };
  const Resave resaves[] = {
      {"materials merged", [](modeltest::Glb& g) { modeltest::MergeEqualMaterials(g); }},
      {"tree flattened", [](modeltest::Glb& g) { modeltest::FlattenNodes(g); }},
      {"both",
       [](modeltest::Glb& g) {
         modeltest::FlattenNodes(g);
         modeltest::MergeEqualMaterials(g);
       }},
  };
  // Flattens the parts of all primitives into one list, so the comparison checks names and order
  // but not which mesh holds them.
  const auto partsOf = [](const Model& m) {
    std::vector<std::string> parts;
    for (const rl::model::Mesh& mesh : m.meshes) {
      for (const rl::model::Primitive& p : mesh.primitives) parts.push_back(p.part);
    }
    return parts;
  };
  for (const char* source : {"models/soldier", "models/soldier_officer", "models/fps_rifle", "models/fps_pistol"}) {
    std::string problem;
    const auto original = Load(modeltest::ReadAsset(source), problem);
    ASSERT_TRUE(original) << problem;
    // The clip is looked up by name in each model and both are posed at 0.3 with the same
    // arguments, so a tool may renumber clips without failing the test.
    const rl::model::Pose rest = rl::model::Evaluate(*original, original->FindClip("aim"), 0.3f, true);
    for (const Resave& r : resaves) {
      SCOPED_TRACE(std::string(source) + ", " + r.what);
      modeltest::Glb g = modeltest::Split(modeltest::ReadAsset(source));
      r.apply(g);
      const auto resaved = Load(modeltest::Join(g), problem);
      ASSERT_TRUE(resaved) << problem;
      EXPECT_EQ(partsOf(*resaved), partsOf(*original));
      // Guards the test itself: if merging left the materials as they were, the checks below would
      // prove nothing. Flattening alone does not touch them.
      if (std::string(r.what) != "tree flattened") {
        EXPECT_LT(resaved->materials.size(), original->materials.size()) << "the tool did merge some";
      }
      const rl::model::Pose pose = rl::model::Evaluate(*resaved, resaved->FindClip("aim"), 0.3f, true);
      for (const char* node : {"muzzle", "sight", "support", "head", "hand_r", "rifle"}) {
        const int a = original->FindNode(node);
        const int b = resaved->FindNode(node);
        // The list covers soldiers and weapons together, so a node may be absent, but only from
        // both models. Node numbers may differ, hence the two lookups.
        ASSERT_EQ(a < 0, b < 0) << node;
        if (a < 0) continue;
        // Column 3 of a glm matrix is its translation, which is the node's place in the model.
        const glm::vec3 was(rest.nodeWorld[static_cast<std::size_t>(a)][3]);
        const glm::vec3 now(pose.nodeWorld[static_cast<std::size_t>(b)][3]);
        EXPECT_LT(glm::distance(was, now), 1e-4f) << node;
      }
      ASSERT_EQ(pose.jointMatrices.size(), rest.jointMatrices.size());
      for (std::size_t s = 0; s < pose.jointMatrices.size(); ++s) {
        for (std::size_t j = 0; j < pose.jointMatrices[s].size(); ++j) {
          // Compares where a sample point lands instead of the matrix entries. The point is off
          // every axis and has w = 1, so turning, scaling and shifting all show.
          const glm::vec4 was = rest.jointMatrices[s][j] * glm::vec4(0.1f, 0.5f, 0.1f, 1.0f);
          const glm::vec4 now = pose.jointMatrices[s][j] * glm::vec4(0.1f, 0.5f, 0.1f, 1.0f);
          EXPECT_LT(glm::distance(was, now), 1e-4f) << "joint " << j;
        }
      }
    }
  }
}

TEST(GlbLoaderTest, RefusesFilesThatAreNotModels) {
  const std::vector<std::uint8_t> crate = modeltest::ReadAsset("models/crate");
  // The 30-byte piece ends inside the JSON: a GLB header takes 12 bytes and a chunk header 8,
  // which leaves 10 bytes of text.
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
