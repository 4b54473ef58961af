/*
 * Produces one damaged copy of a generated .glb per call. The constructor loads the files once, in
 * sorted order; `Make` then takes the kind from the case index and the rest from the caller's
 * generator, so a case depends on the draws made before it. Flips, cuts and length edits work on
 * the raw bytes and a bin edit on the split binary chunk. The remaining kinds change one place in
 * the parsed JSON and join the file again with fresh chunk lengths.
 */
#include "ModelMutator.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "ModelTestFiles.h"

namespace modeltest {
namespace {

using nlohmann::json;

template <class T>
const T& Pick(const std::vector<T>& from, std::mt19937& rng) {
  // `from` must hold something: for an empty list size() - 1 wraps to the largest size_t.
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

std::size_t Below(std::size_t n, std::mt19937& rng) {
  // The upper bound is inclusive, hence n - 1: Below(8) gives 0 to 7, and n must be at least 1.
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

// Walks parents before children: {"a":[5]} gives "", "/a" and "/a/0", or "/a/0" alone with
// `numbersOnly`. The empty pointer is the whole document, which `delete` has to treat apart.
void CollectPlaces(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out,
                   bool numbersOnly) {
  if (!numbersOnly || node.is_number()) out.push_back(at);
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) CollectPlaces(value, at / key, out, numbersOnly);
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) CollectPlaces(node[i], at / i, out, numbersOnly);
  }
}

// Sizes, counts and offsets at the edges where products wrap or indexes miss.
const std::vector<json>& EdgeNumbers() {
  // 4611686018427387905 is 2^62 + 1, so multiplied by 4 in 64 bits it wraps to 4 and looks like a
  // small size.
  static const std::vector<json> values = {0,
                                           -1,
                                           1,
                                           3,
                                           255,
                                           65535,
                                           65536,
                                           2147483647,
                                           2147483648LL,
                                           4294967295LL,
                                           4294967296LL,
                                           9007199254740993LL,
                                           4611686018427387905ULL,
                                           9223372036854775807LL,
                                           9223372036854775808ULL,
                                           18446744073709551615ULL,
                                           std::numeric_limits<std::int64_t>::min(),
                                           1e300,
                                           -1e300,
                                           0.5,
                                           -0.0};
  return values;
}

const std::vector<json>& OtherValues() {
  static const std::vector<json> values = {nullptr,
                                           true,
                                           "",
                                           "abc",
                                           json::array(),
                                           json::object(),
                                           json::array({1, 2, 3}),
                                           "data:application/octet-stream;base64,AAAA"};
  return values;
}

std::vector<std::uint8_t> Rejoin(const Glb& g, const json& changed) {
  Glb copy = g;
  copy.json = changed;
  return Join(copy);
}

}  // namespace

ModelMutator::ModelMutator(const std::filesystem::path& assetDir) {
  for (const auto& entry : std::filesystem::directory_iterator(assetDir / "models")) {
    if (entry.path().extension() == ".glb") files_.push_back("models/" + entry.path().filename().string());
  }
  // Directory order is unspecified; without the sort the same seed could pick different files on
  // another machine.
  std::sort(files_.begin(), files_.end());
  for (const std::string& file : files_) {
    std::ifstream in(assetDir / file, std::ios::binary);
    // Runs parallel to files_: `Make` uses one index for both.
    bytes_.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
}

ModelMutation ModelMutator::Make(std::size_t index, std::mt19937& rng) const {
  ModelMutation m;
  const std::size_t which = Below(files_.size(), rng);
  m.file = files_[which];
  // Kinds go round by index, so case 10 is 10 % 8 = 2, "number".
  m.kind = kKinds[index % std::size(kKinds)];
  const std::vector<std::uint8_t>& original = bytes_[which];
  m.bytes = original;
  const std::string kind = m.kind;
  if (kind == "flip") {
    const std::size_t flips = 1 + Below(8, rng);
    for (std::size_t i = 0; i < flips; ++i) {
      const std::size_t at = Below(m.bytes.size(), rng);
      // The same bit can be drawn twice, which turns it back.
      m.bytes[at] ^= static_cast<std::uint8_t>(1u << Below(8, rng));
      m.place += (i == 0 ? "byte " : ", ") + std::to_string(at);
    }
    return m;
  }
  if (kind == "truncate") {
    // The cut lies below the full size, so at least one byte goes and the result may be empty.
    const std::size_t cut = Below(m.bytes.size(), rng);
    m.bytes.resize(cut);
    m.place = "byte " + std::to_string(cut);
    return m;
  }
  if (kind == "header") {
    // The file length or a chunk length (JSON at 12, BIN after the JSON) set to an edge.
    static const std::uint32_t kLengths[] = {0, 1, 3, 4, 0x7FFFFFFF, 0x80000000, 0xFFFFFFEC, 0xFFFFFFFF};
    // The JSON text starts at byte 20, so a JSON length of 1000 puts the BIN length field at 1020.
    const std::size_t binAt = 20 + Read32(original, 12);
    const std::size_t fields[] = {8, 12, binAt};
    const std::size_t at = fields[Below(std::size(fields), rng)];
    const std::uint32_t value = kLengths[Below(std::size(kLengths), rng)];
    // A file without a BIN chunk ends at binAt, and writing there would run past the buffer.
    if (at + 4 <= m.bytes.size()) {
      for (int i = 0; i < 4; ++i)
        m.bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    m.place = "length at byte " + std::to_string(at) + " = " + std::to_string(value);
    return m;
  }
  // Splits the undamaged bytes, since Split trusts the JSON length it reads.
  Glb g = Split(original);
  if (kind == "bin") {
    // A run of the binary chunk (indices, joints, a picture) overwritten.
    if (g.bin.empty()) return m;
    const std::size_t at = Below(g.bin.size(), rng);
    // Clamped to the chunk's end: with 100 bytes, a start of 90 and a draw of 40, only 10 are
    // overwritten.
    const std::size_t length = std::min<std::size_t>(1 + Below(64, rng), g.bin.size() - at);
    const int pattern = static_cast<int>(Below(3, rng));
    for (std::size_t i = at; i < at + length; ++i) {
      g.bin[i] = pattern == 0 ? 0xFF : pattern == 1 ? 0x00 : static_cast<std::uint8_t>(rng());
    }
    m.place = "binary bytes " + std::to_string(at) + ".." + std::to_string(at + length);
    m.bytes = Join(g);
    return m;
  }
  std::vector<json::json_pointer> places;
  CollectPlaces(g.json, json::json_pointer(), places, kind == "number");
  // A document without numbers falls back to any place, because Pick needs a non-empty list.
  if (places.empty()) CollectPlaces(g.json, json::json_pointer(), places, false);
  const json::json_pointer at = Pick(places, rng);
  m.place = at.to_string();
  json changed = g.json;
  if (kind == "number") {
    changed[at] = Pick(EdgeNumbers(), rng);
    m.place += " = " + changed[at].dump();
  } else if (kind == "retype") {
    changed[at] = Pick(OtherValues(), rng);
  } else if (kind == "delete") {
    // The root has no parent to erase it from, so it becomes an empty object.
    if (at.empty()) {
      changed = json::object();
    } else if (changed[at.parent_pointer()].is_array()) {
      // Later entries move down by one, so indexes stored elsewhere in the JSON now reach a
      // different entry or run past the end.
      changed[at.parent_pointer()].erase(std::stoul(at.back()));
    } else {
      changed[at.parent_pointer()].erase(at.back());
    }
  } else {  // grow: a list made long, or an entry copied many times
    json& node = changed[at];
    static const std::size_t kCopies[] = {2, 300, 5000};
    const std::size_t copies = kCopies[Below(std::size(kCopies), rng)];
    if (node.is_array() && !node.empty()) {
      const json first = node[0];
      while (node.size() < copies) node.push_back(first);
    } else if (!at.empty() && changed[at.parent_pointer()].is_array()) {
      json& list = changed[at.parent_pointer()];
      // Copied first, since push_back on the parent list can reallocate it and leave `node`
      // dangling. The entry itself counts, so 300 copies means 299 pushes.
      const json copy = node;
      for (std::size_t i = 1; i < copies; ++i) list.push_back(copy);
    } else {
      node = json::array({node, node});
    }
    m.place += " (" + std::to_string(copies) + " entries)";
  }
  m.bytes = Rejoin(g, changed);
  return m;
}

}  // namespace modeltest
