#pragma once

// The generated models, read as bytes, and a way to rewrite the JSON chunk of a
// .glb so a test can damage one part of an otherwise good file.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

}  // namespace modeltest
