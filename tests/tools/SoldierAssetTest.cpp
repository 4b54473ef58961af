/*
 * Loads the generated soldier model from disk and checks it as data, with no renderer involved.
 * The reader splits the file into parsed JSON and raw binary, and the small accessor helpers turn
 * an accessor number and element index into a position, normal or vertex index. Both tests share
 * one copy of the loaded model and must assert that its JSON is not null before they touch the
 * document.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The generated soldier as its JSON chunk and binary chunk.
struct Glb {
  std::shared_ptr<const nlohmann::json> json;  // null when the file is missing or too short
  std::vector<std::uint8_t> bin;
  const nlohmann::json& doc() const { return *json; }
};

// Assembles the value byte by byte, so the host's own byte order does not matter. Four bytes must
// exist from the given offset on.
std::uint32_t Little32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

Glb ReadGlb(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Glb glb;
  // A GLB has a 12-byte header and an 8-byte header before each chunk, so 28 bytes is the least
  // that holds both. A file that cannot be opened reads as empty and also returns here.
  if (b.size() < 28) return glb;
  const std::uint32_t jsonLength = Little32(b, 12);
  glb.json = std::make_shared<const nlohmann::json>(nlohmann::json::parse(b.begin() + 20, b.begin() + 20 + jsonLength));
  const std::size_t binAt = 20 + jsonLength;
  // With 1000 bytes of JSON the second chunk's header is at 1020 and its data starts at 1028.
  // Without a second chunk the binary stays empty.
  if (binAt + 8 <= b.size()) glb.bin.assign(b.begin() + static_cast<long>(binAt) + 8, b.end());
  return glb;
}

// The bytes of an accessor's elements, `size` bytes each.
const std::uint8_t* Element(const Glb& glb, int accessor, std::size_t i, std::size_t size) {
  const auto& a = glb.doc()["accessors"][static_cast<std::size_t>(accessor)];
  const auto& view = glb.doc()["bufferViews"][a["bufferView"].get<std::size_t>()];
  // Interleaved views state their stride; without one the elements are tightly packed, so the
  // element size serves. View offset 100, accessor offset 12, stride 32 and element 2 give byte
  // 176.
  const std::size_t stride = view.value("byteStride", size);
  return glb.bin.data() + view.value("byteOffset", std::size_t{0}) + a.value("byteOffset", std::size_t{0}) + i * stride;
}

glm::vec3 Vec3At(const Glb& glb, int accessor, std::size_t i) {
  glm::vec3 v;
  std::memcpy(&v, Element(glb, accessor, i, sizeof v), sizeof v);
  return v;
}

std::uint32_t IndexAt(const Glb& glb, int accessor, std::size_t i) {
  const int type = glb.doc()["accessors"][static_cast<std::size_t>(accessor)]["componentType"];
  // 5125 is glTF's code for 32-bit unsigned integers; any other type is read as 16-bit.
  if (type == 5125) {
    std::uint32_t v;
    std::memcpy(&v, Element(glb, accessor, i, 4), 4);
    return v;
  }
  std::uint16_t v;
  std::memcpy(&v, Element(glb, accessor, i, 2), 2);
  return v;
}

class SoldierAsset : public testing::Test {
 protected:
  static const Glb& Soldier() {
    // Read once, on first use, then shared by the tests.
    static const Glb glb = ReadGlb(fs::path(RIDGELINE_ASSET_DIR) / "models" / "soldier.glb");
    return glb;
  }
};

// The dress rules find parts by these names, the kits bones and clips by theirs.
TEST_F(SoldierAsset, KeepsEveryNameTheGameLooksUp) {
  const Glb& glb = Soldier();
  ASSERT_NE(glb.json, nullptr) << "models/soldier.glb is missing";
  std::set<std::string> materials, nodes, clips;
  for (const auto& m : glb.doc()["materials"]) materials.insert(m.value("name", ""));
  for (const auto& n : glb.doc()["nodes"]) nodes.insert(n.value("name", ""));
  for (const auto& a : glb.doc()["animations"]) clips.insert(a.value("name", ""));
  for (const char* part : {"uniform", "gear", "vest", "helmet", "cap"}) EXPECT_TRUE(materials.count(part)) << part;
  for (const char* bone :
       {"hips", "spine", "chest", "neck", "head", "upperarm_l", "upperarm_r", "forearm_l", "forearm_r", "hand_l",
        "hand_r", "thigh_l", "thigh_r", "shin_l", "shin_r", "foot_l", "foot_r", "rifle", "muzzle"})
    EXPECT_TRUE(nodes.count(bone)) << bone;
  for (const char* clip : {"idle", "walk", "run", "aim", "fire", "hit", "death", "death_forward", "death_backward",
                           "crouch", "cover", "throw"})
    EXPECT_TRUE(clips.count(clip)) << clip;
}

// Detailed enough to show a face and gear, and every face turned the way its normals say, so nothing
// is drawn inside out when back faces are culled.
TEST_F(SoldierAsset, IsDetailedAndTurnedOutward) {
  const Glb& glb = Soldier();
  ASSERT_NE(glb.json, nullptr);
  std::size_t triangles = 0, outward = 0, counted = 0;
  for (const auto& mesh : glb.doc()["meshes"]) {
    for (const auto& p : mesh["primitives"]) {
      const int indices = p["indices"];
      const int positions = p["attributes"]["POSITION"];
      const int normals = p["attributes"]["NORMAL"];
      const std::size_t count = glb.doc()["accessors"][static_cast<std::size_t>(indices)]["count"];
      triangles += count / 3;
      for (std::size_t t = 0; t + 2 < count; t += 3) {
        const std::uint32_t i[3] = {IndexAt(glb, indices, t), IndexAt(glb, indices, t + 1),
                                    IndexAt(glb, indices, t + 2)};
        const glm::vec3 a = Vec3At(glb, positions, i[0]), b = Vec3At(glb, positions, i[1]),
                        c = Vec3At(glb, positions, i[2]);
        const glm::vec3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so a collapsed triangle has no
        // usable direction and would count as not outward.
        if (glm::dot(face, face) < 1e-14f) continue;  // the closed end of a round part
        // Left unnormalised because only the sign of the dot product matters.
        const glm::vec3 n = Vec3At(glb, normals, i[0]) + Vec3At(glb, normals, i[1]) + Vec3At(glb, normals, i[2]);
        ++counted;
        outward += glm::dot(face, n) > 0.0f;
      }
    }
  }
  // Includes the collapsed triangles that the winding check skips.
  EXPECT_GE(triangles, 3000u);
  ASSERT_GT(counted, 0u);
  // Of 1000 counted faces, 991 must agree with their normals; 990 is not enough.
  EXPECT_GT(double(outward) / double(counted), 0.99) << "faces wound against their normals";
}

}  // namespace
