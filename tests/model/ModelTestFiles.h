#pragma once

// The generated models, read as bytes, and a way to rewrite the JSON chunk of a
// .glb so a test can damage one part of an otherwise good file, or re-save it as
// other tools do.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

namespace modeltest {

inline std::vector<std::uint8_t> ReadAsset(const std::string& name) {
  std::ifstream in(std::filesystem::path(RIDGELINE_ASSET_DIR) / (name + ".glb"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct Glb {
  nlohmann::json json;
  std::vector<std::uint8_t> bin;
  bool hasBin = true;
};

inline Glb Split(const std::vector<std::uint8_t>& bytes) {
  Glb g;
  const std::uint32_t jsonLength = Read32(bytes, 12);
  g.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
  const std::size_t binAt = 20 + jsonLength;
  g.hasBin = binAt + 8 <= bytes.size();
  if (g.hasBin) g.bin.assign(bytes.begin() + static_cast<long>(binAt + 8), bytes.end());
  return g;
}

inline std::vector<std::uint8_t> Join(const Glb& g) {
  std::string text = g.json.dump();
  while (text.size() % 4 != 0) text.push_back(' ');
  std::vector<std::uint8_t> out{'g', 'l', 'T', 'F'};
  Put32(out, 2);
  Put32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + (g.hasBin ? 8 + g.bin.size() : 0)));
  Put32(out, static_cast<std::uint32_t>(text.size()));
  Put32(out, 0x4E4F534A);
  out.insert(out.end(), text.begin(), text.end());
  if (g.hasBin) {
    Put32(out, static_cast<std::uint32_t>(g.bin.size()));
    Put32(out, 0x004E4942);
    out.insert(out.end(), g.bin.begin(), g.bin.end());
  }
  return out;
}

// Appends `values` to the binary chunk as a new view and a float accessor of
// `type` ("SCALAR", "VEC4"...); returns the accessor's index.
inline int AddFloats(Glb& g, const std::vector<float>& values, const char* type, std::size_t count) {
  while (g.bin.size() % 4 != 0) g.bin.push_back(0);
  const std::size_t at = g.bin.size();
  g.bin.resize(at + values.size() * sizeof(float));
  std::memcpy(g.bin.data() + at, values.data(), values.size() * sizeof(float));
  g.json["buffers"][0]["byteLength"] = g.bin.size();
  g.json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", at}, {"byteLength", values.size() * sizeof(float)}});
  g.json["accessors"].push_back(
      {{"bufferView", g.json["bufferViews"].size() - 1}, {"componentType", 5126}, {"count", count}, {"type", type}});
  return static_cast<int>(g.json["accessors"].size()) - 1;
}

// What a tool that re-saves a model "without changing what it shows" does to our files.

// Materials alike in everything but their names become one (the first one's name).
inline void MergeEqualMaterials(Glb& g) {
  nlohmann::json& materials = g.json["materials"];
  std::vector<int> to(materials.size());
  nlohmann::json kept = nlohmann::json::array();
  std::vector<nlohmann::json> keys;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    nlohmann::json key = materials[i];
    key.erase("name");
    std::size_t k = 0;
    while (k < keys.size() && keys[k] != key) ++k;
    if (k == keys.size()) {
      keys.push_back(key);
      kept.push_back(materials[i]);
    }
    to[i] = static_cast<int>(k);
  }
  materials = kept;
  for (nlohmann::json& mesh : g.json["meshes"]) {
    for (nlohmann::json& p : mesh["primitives"]) {
      if (p.contains("material")) p["material"] = to[p["material"].get<std::size_t>()];
    }
  }
}

inline glm::mat4 LocalOf(const nlohmann::json& node) {
  if (node.contains("matrix")) {
    glm::mat4 m(1.0f);
    for (std::size_t i = 0; i < 16; ++i) glm::value_ptr(m)[i] = node["matrix"][i].get<float>();
    return m;
  }
  glm::vec3 t(0.0f), s(1.0f);
  glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
  if (node.contains("translation")) t = {node["translation"][0], node["translation"][1], node["translation"][2]};
  if (node.contains("scale")) s = {node["scale"][0], node["scale"][1], node["scale"][2]};
  if (node.contains("rotation")) {
    r = glm::quat(node["rotation"][3].get<float>(), node["rotation"][0].get<float>(), node["rotation"][1].get<float>(),
                  node["rotation"][2].get<float>());
  }
  return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
}

// Every node outside a skeleton or an animation, and not under one, goes to the scene's root
// with its world placement as its matrix: the same world transforms, a flat tree.
inline void FlattenNodes(Glb& g) {
  nlohmann::json& nodes = g.json["nodes"];
  const std::size_t n = nodes.size();
  std::vector<int> parent(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    if (!nodes[i].contains("children")) continue;
    for (const auto& c : nodes[i]["children"]) parent[c.get<std::size_t>()] = static_cast<int>(i);
  }
  std::set<int> kept;
  for (const auto& skin : g.json.value("skins", nlohmann::json::array())) {
    for (const auto& j : skin["joints"]) kept.insert(j.get<int>());
  }
  for (const auto& a : g.json.value("animations", nlohmann::json::array())) {
    for (const auto& c : a["channels"]) kept.insert(c["target"]["node"].get<int>());
  }
  const auto keptOrUnder = [&](int i) {
    for (int p = i; p >= 0; p = parent[static_cast<std::size_t>(p)]) {
      if (kept.count(p) != 0) return true;
    }
    return false;
  };
  std::vector<glm::mat4> world(n);
  const auto worldOf = [&](auto&& self, int i) -> glm::mat4 {
    const glm::mat4 local = LocalOf(nodes[static_cast<std::size_t>(i)]);
    const int p = parent[static_cast<std::size_t>(i)];
    return p < 0 ? local : self(self, p) * local;
  };
  for (std::size_t i = 0; i < n; ++i) world[i] = worldOf(worldOf, static_cast<int>(i));
  for (std::size_t i = 0; i < n; ++i) {
    const int p = parent[i];
    if (p < 0 || keptOrUnder(static_cast<int>(i))) continue;
    nlohmann::json& children = nodes[static_cast<std::size_t>(p)]["children"];
    for (std::size_t c = 0; c < children.size(); ++c) {
      if (children[c].get<std::size_t>() == i) {
        children.erase(c);
        break;
      }
    }
    if (children.empty()) nodes[static_cast<std::size_t>(p)].erase("children");
    g.json["scenes"][0]["nodes"].push_back(i);
    nlohmann::json& node = nodes[i];
    node.erase("translation");
    node.erase("rotation");
    node.erase("scale");
    node["matrix"] = nlohmann::json::array();
    for (std::size_t k = 0; k < 16; ++k) node["matrix"].push_back(glm::value_ptr(world[i])[k]);
  }
}

// The file says it cannot be read without `extension`; a compressed mesh's accessors also
// lose their views (the data sits in the extension's own view).
inline void RequireExtension(Glb& g, const std::string& extension) {
  g.json["extensionsUsed"].push_back(extension);
  g.json["extensionsRequired"].push_back(extension);
  if (extension != "KHR_draco_mesh_compression" && extension != "EXT_meshopt_compression") return;
  for (nlohmann::json& mesh : g.json["meshes"]) {
    for (nlohmann::json& p : mesh["primitives"]) {
      for (const auto& [name, accessor] : p["attributes"].items()) {
        g.json["accessors"][accessor.get<std::size_t>()].erase("bufferView");
      }
      if (extension == "KHR_draco_mesh_compression") {
        p["extensions"][extension] = {{"bufferView", 0}, {"attributes", p["attributes"]}};
      }
    }
  }
}

}  // namespace modeltest
