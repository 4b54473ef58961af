/*
 * Produces damaged copies of JSON content files for a test to load. The constructor reads the
 * .json files below a folder once, keeping their texts and the component entries found in them.
 * Make then picks a file, takes the kind of damage from the index, and, except for truncation,
 * picks a node by JSON pointer and changes a copy of the parsed document. Most kinds end in one
 * shared dump, but truncated and nested texts are built as plain strings. The stored originals are
 * not changed.
 */
#include "ContentMutator.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace contenttest {
namespace {

using nlohmann::json;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Lists a pointer to the node itself and then to everything below it, so containers can be picked
// as well as plain values. The first entry is the root, whose pointer is empty.
void CollectPlaces(const json& node, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) CollectPlaces(value, at / key, out);
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) CollectPlaces(node[i], at / i, out);
  }
}

// Keeps each component as its own text and then still descends into all values, so components
// nested deeper are found too. Repeats stay in the list, which makes common components likelier to
// be drawn.
void CollectComponents(const json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    if (node.contains("components") && node["components"].is_array()) {
      for (const json& c : node["components"]) out.push_back(c.dump());
    }
    for (const auto& [key, value] : node.items()) CollectComponents(value, out);
  } else if (node.is_array()) {
    for (const json& value : node) CollectComponents(value, out);
  }
}

// The list must not be empty, because the upper bound is size() - 1. The result refers into the
// list and lives no longer than it does.
template <class T>
const T& Pick(const std::vector<T>& from, std::mt19937& rng) {
  return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

// Values of every kind, edges included.
const std::vector<json>& OtherValues() {
  static const std::vector<json> values = {0,
                                           -1,
                                           2147483648LL,
                                           -2147483649LL,
                                           1e300,
                                           0.5,
                                           "",
                                           "abc",
                                           "#GGHHII",
                                           true,
                                           nullptr,
                                           json::array(),
                                           json::object(),
                                           json::array({1, 2, 3})};
  return values;
}

// The text of `doc` with the node at `at` replaced by `replacement` (any text, even not JSON).
std::string Spliced(json doc, const json::json_pointer& at, const std::string& replacement) {
  // The control characters keep the mark from matching ordinary content.
  static const std::string kMark = "\x01mutation\x01";
  // Assigning through the pointer also creates a missing last key, which lets the caller splice
  // "children" into an object that has none.
  doc[at] = kMark;
  std::string text = doc.dump(1);
  // dump() escapes the control characters, so the search needs the mark in its dumped form, quotes
  // included. Replacing it in the text means the deep replacement is never parsed or walked here.
  const std::string quoted = json(kMark).dump();
  text.replace(text.find(quoted), quoted.size(), replacement);
  return text;
}

// Gives one object without outer brackets. Two levels give N0 holding N1 holding Leaf, closed by
// two "]}".
std::string NestedChildren(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
  text += R"({"name": "Leaf", "components": [{"type": "Text", "text": "deep"}]})";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

}  // namespace

ContentMutator::ContentMutator(const std::filesystem::path& contentDir) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir)) {
    if (entry.path().extension() != ".json") continue;
    const std::string relative = std::filesystem::relative(entry.path(), contentDir).generic_string();
    files_.push_back(relative);
    texts_[relative] = ReadAll(entry.path());
    // Parsing throws on malformed JSON, so the files must be intact before they can be damaged.
    CollectComponents(json::parse(texts_[relative]), componentEntries_);
  }
  // Directory iteration has no fixed order. Sorting makes the same draw pick the same file on each
  // run.
  std::sort(files_.begin(), files_.end());
}

Mutation ContentMutator::Make(std::size_t index, std::mt19937& rng) const {
  Mutation m;
  m.file = Pick(files_, rng);
  // Consecutive indexes go through the kinds in turn: index 7 gives 7 % 6 = 1, "retype".
  m.kind = kKinds[index % std::size(kKinds)];
  const std::string& original = texts_.at(m.file);
  if (m.kind == std::string("truncate")) {
    // The cut lies before the last byte at the latest, so at least one byte is lost. A cut at 0
    // leaves an empty file.
    const std::size_t cut = std::uniform_int_distribution<std::size_t>(0, original.size() - 1)(rng);
    m.place = "byte " + std::to_string(cut);
    m.text = original.substr(0, cut);
    return m;
  }
  const json doc = json::parse(original);
  std::vector<json::json_pointer> places;
  CollectPlaces(doc, json::json_pointer(), places);
  const json::json_pointer at = Pick(places, rng);
  m.place = at.to_string();
  json changed = doc;
  if (m.kind == std::string("retype")) {
    changed[at] = Pick(OtherValues(), rng);
  } else if (m.kind == std::string("delete")) {
    if (at.empty()) {
      // The root has no parent to be erased from, so the whole document becomes an empty object
      // instead.
      changed = json::object();
    } else if (changed[at.parent_pointer()].is_array()) {
      // A pointer keeps its steps as text, but erasing from an array takes a number. Objects below
      // are erased by key.
      changed[at.parent_pointer()].erase(std::stoul(at.back()));
    } else {
      changed[at.parent_pointer()].erase(at.back());
    }
  } else if (m.kind == std::string("duplicate")) {
    json& node = changed[at];
    // Half the time, a component from anywhere in the content joins an object here.
    if (node.is_object() && node.contains("name") && rng() % 2 == 0) {
      const std::string& graft = Pick(componentEntries_, rng);
      // If the object has no "components" yet, the access creates a null, which push_back turns
      // into an array.
      node["components"].push_back(json::parse(graft));
      m.place += " (+" + json::parse(graft).value("type", std::string("?")) + ")";
    } else if (!at.empty() && changed[at.parent_pointer()].is_array()) {
      json& list = changed[at.parent_pointer()];
      // The copy goes in right before the original. It is made first because node refers into the
      // list that insert shifts.
      list.insert(list.begin() + static_cast<long>(std::stoul(at.back())), json(node));
    } else if (!at.empty()) {
      // An object cannot hold the same key twice, so "name" is repeated as "nameCopy". The root
      // has no parent for a copy and stays as it is.
      changed[at.parent_pointer()][at.back() + "Copy"] = node;
    }
  } else if (m.kind == std::string("nest")) {
    static const int kLevels[] = {8, 70, 3000, 20000};
    const int levels = kLevels[rng() % std::size(kLevels)];
    m.place += " (" + std::to_string(levels) + " levels)";
    // A tree of objects when the place holds an object, else lists in lists.
    if (changed[at].is_object() && changed[at].contains("name")) {
      m.text = Spliced(changed, at / "children", "[" + NestedChildren(levels) + "]");
    } else {
      // Three levels would give [[[1]]].
      m.text = Spliced(changed, at,
                       std::string(static_cast<std::size_t>(levels), '[') + "1" +
                           std::string(static_cast<std::size_t>(levels), ']'));
    }
    // The text is complete already. Going on to the dump at the end would overwrite it with the
    // document without the nesting.
    return m;
  } else {  // lengthen
    json& node = changed[at];
    if (node.is_string()) {
      static const std::size_t kLengths[] = {5000, 40000, 300000};
      const std::size_t length = kLengths[rng() % std::size(kLengths)];
      // The added space lets doubling work on an empty string as well. For "abc" and 5000 bytes, 4
      // bytes double up to 8192 and are then cut to 5000.
      std::string longer = node.get<std::string>() + " ";
      while (longer.size() < length) longer += longer;
      node = longer.substr(0, length);
      m.place += " (" + std::to_string(length) + " bytes)";
    } else if (node.is_array() && !node.empty()) {
      // Copied because push_back can move the array's storage while it grows.
      const json first = node[0];
      while (node.size() < 200) node.push_back(first);
      m.place += " (200 entries)";
    } else {
      // Numbers, booleans, nulls, objects and empty arrays have nothing to stretch, so a long text
      // takes their place.
      node = std::string(100000, 'x');
      m.place += " (a 100000-byte text)";
    }
  }
  m.text = changed.dump(1);
  return m;
}

}  // namespace contenttest
