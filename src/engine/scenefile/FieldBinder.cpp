/*
 * Fills a component's fields from its JSON entry. Bind has the component's Reflect name its
 * fields, and each Visit call looks its name up in the innermost open JSON node, checks the type
 * and writes the value. A stack of frames follows nested arrays and records, so every successful
 * Begin call needs its matching End. Problems are added to the error list with the place in the
 * document and reading goes on, so one pass can report many; an absent field keeps the value it
 * had.
 */
#include "engine/scenefile/FieldBinder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scenefile/HexColor.h"

namespace rl {
namespace {

using nlohmann::json;

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so both
// kinds share a name.
const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "a whole number";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Escapes a key for use in a JSON Pointer, where "/" separates the parts: "a/b~c" becomes
// "a~1b~0c".
std::string EscapePointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

// Sizes come from the picture files; many objects share a few pictures.
Sprite CachedSprite(const std::string& name) {
  // Lives as long as the program and keeps the first result for each name, so a picture file
  // changed later is not read again.
  static std::map<std::string, Sprite> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, AssetCatalog::LoadSprite(name)).first;
  return it->second;
}

}  // namespace

FieldBinder::FieldBinder(const json& entry, std::string pointer, GameObject* owner, PathResolver resolver,
                         std::vector<std::string>& errors)
    : owner_(owner), resolver_(std::move(resolver)), errors_(errors) {
  // The frame points at the entry and does not copy it, so the entry must outlive the binder.
  // "type" counts as used from the start, or ReportUnused would call it unknown.
  stack_.push_back({&entry, std::move(pointer), {"type"}});
}

// Unused keys can only be told after Reflect has asked for every field. Only the outermost frame
// is checked here, since EndRecord does it for nested records.
void FieldBinder::Bind(Component& component) {
  component.Reflect(*this);
  ReportUnused(stack_.front());
}

void FieldBinder::Error(const std::string& pointer, const std::string& message) {
  errors_.push_back(pointer + ": " + message);
}

void FieldBinder::WrongType(const std::string& pointer, const char* expected, const json& found) {
  Error(pointer, std::string("wrong type: expected ") + expected + ", found " + KindOf(found));
}

void FieldBinder::ReportUnused(const Frame& frame) {
  if (!frame.node->is_object()) return;
  for (const auto& [key, value] : frame.node->items()) {
    if (std::find(frame.used.begin(), frame.used.end(), key) == frame.used.end()) {
      Error(frame.pointer + "/" + EscapePointerToken(key), "unknown field \"" + key + "\"");
    }
  }
}

// Finds the value a field is read from and sets its pointer for error messages. A null name means
// the frame's own node, which is how array elements without a key are read. Null is returned when
// there is nothing to read, and the visitors then leave the field alone.
const json* FieldBinder::Lookup(const char* name, std::string& pointer) {
  Frame& frame = stack_.back();
  if (name == nullptr) {
    pointer = frame.pointer;
    return frame.node;
  }
  if (!frame.node->is_object()) return nullptr;
  // "type" of a component entry names the component, never a field.
  if (stack_.size() == 1 && std::string_view(name) == "type") return nullptr;
  auto it = frame.node->find(name);
  if (it == frame.node->end()) return nullptr;
  // Marked before the caller checks the type, so a faulty field gets its own error and not an
  // "unknown field" one as well.
  frame.used.emplace_back(name);
  pointer = frame.pointer + "/" + EscapePointerToken(name);
  return &*it;
}

void FieldBinder::Visit(const char* name, bool& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  if (!j->is_boolean()) return WrongType(at, "true or false", *j);
  value = j->get<bool>();
}

void FieldBinder::Visit(const char* name, int& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  if (j->is_number_integer()) {
    // Read wide first, so that 3000000000 is reported as out of range and not cut down to an int.
    const auto wide = j->get<long long>();
    if (wide < INT_MIN || wide > INT_MAX) return Error(at, "number out of range for a whole number");
    value = static_cast<int>(wide);
    return;
  }
  if (j->is_number_float()) {
    const double d = j->get<double>();
    // A float with no fraction is accepted: 3.0 gives 3, while 3.5 falls through to the type
    // error. The range is tested before the cast, because converting a double that does not fit an
    // int is undefined.
    if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) {
      value = static_cast<int>(d);
      return;
    }
  }
  WrongType(at, "a whole number", *j);
}

void FieldBinder::Visit(const char* name, float& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  // Whole numbers pass as well, so 2 can stand for 2.0.
  if (!j->is_number()) return WrongType(at, "a number", *j);
  value = j->get<float>();
}

void FieldBinder::Visit(const char* name, std::string& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  if (!j->is_string()) return WrongType(at, "a text", *j);
  value = j->get<std::string>();
}

// `out` needs room for maxCount floats. Slots beyond the list's length keep what the caller put
// there, which supplies a default alpha. A failure may come after some slots were written, so
// callers read into a local array and copy only on success.
bool FieldBinder::ReadNumbers(const json& j, std::size_t minCount, std::size_t maxCount, float* out) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

void FieldBinder::Visit(const char* name, Vec2& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  float v[2];
  if (!ReadNumbers(*j, 2, 2, v)) return WrongType(at, "[x, y]", *j);
  value = {v[0], v[1]};
}

void FieldBinder::Visit(const char* name, Vec3& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  float v[3];
  if (!ReadNumbers(*j, 3, 3, v)) return WrongType(at, "[x, y, z]", *j);
  value = {v[0], v[1], v[2]};
}

void FieldBinder::Visit(const char* name, Color& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  if (j->is_string()) {
    unsigned char c[4];
    if (!ParseHexColor(j->get<std::string>(), c)) return Error(at, "wrong type: expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    value = Color32{c[0], c[1], c[2], c[3]}.ToColor();
    return;
  }
  // With three numbers the alpha stays 1, fully opaque.
  float v[4] = {1, 1, 1, 1};
  if (!ReadNumbers(*j, 3, 4, v)) return WrongType(at, "[r, g, b, a] from 0 to 1", *j);
  value = {v[0], v[1], v[2], v[3]};
}

void FieldBinder::Visit(const char* name, Color32& value) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  // Opaque by default: [255, 128, 0] gives alpha 255. The field is written only at the end, so a
  // bad channel leaves it whole.
  unsigned char c[4] = {255, 255, 255, 255};
  if (j->is_string()) {
    if (!ParseHexColor(j->get<std::string>(), c)) return Error(at, "wrong type: expected \"#RRGGBB\" or \"#RRGGBBAA\"");
  } else {
    float v[4] = {255, 255, 255, 255};
    if (!ReadNumbers(*j, 3, 4, v)) return WrongType(at, "[r, g, b, a] from 0 to 255", *j);
    for (int i = 0; i < 4; ++i) {
      // Tested before the narrowing cast, so 256 or 12.5 is reported and not wrapped or cut.
      if (v[i] < 0 || v[i] > 255 || std::floor(v[i]) != v[i])
        return Error(at, "colour channels must be whole numbers from 0 to 255");
      c[i] = static_cast<unsigned char>(v[i]);
    }
  }
  value = {c[0], c[1], c[2], c[3]};
}

// A picture or sound name: nullopt when absent or faulty, an empty name for null.
std::optional<std::string> FieldBinder::AssetName(const char* name, const char* kind) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return std::nullopt;
  // Null is a deliberate "none" and clears the field, unlike an absent key, which leaves it as it
  // was.
  if (j->is_null()) return std::string();
  if (!j->is_string()) {
    WrongType(at, (std::string("a ") + kind + " name").c_str(), *j);
    return std::nullopt;
  }
  std::string asset = j->get<std::string>();
  if (!AssetCatalog::IsPlainName(asset)) {
    Error(at, "\"" + asset + "\" is not a " + kind + " name");
    return std::nullopt;
  }
  return asset;
}

void FieldBinder::Visit(const char* name, Sprite& value) {
  const std::optional<std::string> picture = AssetName(name, "picture");
  if (!picture) return;
  value = picture->empty() ? Sprite{} : CachedSprite(*picture);
  // The authored name is set whatever the loaded sprite carries, and for null it is empty.
  value.name = *picture;
}

// Stores just the name; no sound is loaded here.
void FieldBinder::Visit(const char* name, AudioClipRef& value) {
  if (const std::optional<std::string> sound = AssetName(name, "sound")) value.name = *sound;
}

// The value stored is the position in `names`, so that list must follow the enum's values from 0:
// with "Left", "Right" the text "Right" gives 1. The match is exact, including case.
void FieldBinder::VisitEnum(const char* name, int& value, std::span<const char* const> names) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  std::string choices;
  for (const char* n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
  if (!j->is_string()) return WrongType(at, ("one of " + choices).c_str(), *j);
  const std::string text = j->get<std::string>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text == names[i]) {
      value = static_cast<int>(i);
      return;
    }
  }
  Error(at, "expected one of " + choices + ", found \"" + text + "\"");
}

// Null when authored as null.
void FieldBinder::Require(const char* name, bool present) {
  // `present` is the caller's word on whether the field holds something after binding, so a
  // reference that was already set passes even when the key is absent.
  if (present) return;
  const Frame& frame = stack_.back();
  // A reference that is there but faulty has been reported as such already.
  if (frame.node->is_object()) {
    auto it = frame.node->find(name);
    if (it != frame.node->end() && !it->is_null()) return;
  }
  Error(frame.pointer + "/" + EscapePointerToken(name), "missing: a required reference");
}

// There are three outcomes: nullopt when the key is absent or faulty, so the field must stay as it
// is; a filled optional holding null when the author wrote null; and otherwise the object found.
// `path` is handed back for the caller's own messages.
std::optional<GameObject*> FieldBinder::ReferencedObject(const char* name, std::string& at, std::string& path) {
  const json* j = Lookup(name, at);
  if (j == nullptr) return std::nullopt;
  if (j->is_null()) return nullptr;
  if (!j->is_string()) {
    WrongType(at, "an object path", *j);
    return std::nullopt;
  }
  path = j->get<std::string>();
  GameObject* target = resolver_(path, owner_);
  if (target == nullptr) {
    Error(at, "dangling reference: no object at \"" + path + "\"");
    return std::nullopt;
  }
  return target;
}

void FieldBinder::VisitObject(const char* name, GameObject*& value) {
  std::string at;
  std::string path;
  // Tests the optional and not the pointer in it, so an authored null does reach the field.
  if (const std::optional<GameObject*> target = ReferencedObject(name, at, path)) value = *target;
}

void FieldBinder::VisitComponent(const char* name, Component*& value, bool (*accepts)(const Component*),
                                 const char* typeName) {
  std::string at;
  std::string path;
  const std::optional<GameObject*> target = ReferencedObject(name, at, path);
  if (!target) return;
  if (*target == nullptr) {
    value = nullptr;
    return;
  }
  // The first component that `accepts` takes wins, so with two of a kind on one object the earlier
  // is bound. typeName serves only the error message.
  for (const auto& c : (*target)->components()) {
    if (accepts(c.get())) {
      value = c.get();
      return;
    }
  }
  Error(at, "dangling reference: \"" + path + "\" has no " + typeName);
}

void FieldBinder::VisitEvent(const char* name, EventBase& event) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return;
  if (!j->is_array()) return WrongType(at, "a list of {\"target\", \"method\"}", *j);
  // The authored list replaces the calls already there, and an empty list removes them all. This
  // comes after the type check, so a value that is not a list leaves the event unchanged.
  event.PersistentCalls().clear();
  for (std::size_t i = 0; i < j->size(); ++i) {
    const json& call = (*j)[i];
    const std::string callAt = at + "/" + std::to_string(i);
    // The contains checks must come before the lookups, since reading a missing key of a const
    // JSON object with [] is undefined. A faulty call is skipped and the rest of the list is still
    // read.
    if (!call.is_object() || !call.contains("target") || !call["target"].is_string() || !call.contains("method") ||
        !call["method"].is_string()) {
      Error(callAt, "wrong type: expected {\"target\": PATH, \"method\": \"Type.Operation\"}");
      continue;
    }
    // An unknown key is reported but does not stop the call from being bound.
    for (const auto& [key, v] : call.items()) {
      if (key != "target" && key != "method" && key != "argument")
        Error(callAt + "/" + key, "unknown field \"" + key + "\"");
    }
    const std::string path = call["target"].get<std::string>();
    GameObject* target = resolver_(path, owner_);
    if (target == nullptr) {
      Error(callAt + "/target", "dangling reference: no object at \"" + path + "\"");
      continue;
    }
    std::string method = call["method"].get<std::string>();
    std::string type;
    // Splits at the first dot: "Door.Open" gives type "Door" and method "Open". Without a dot the
    // type stays empty and components of any type are considered.
    if (const auto dot = method.find('.'); dot != std::string::npos) {
      type = method.substr(0, dot);
      method = method.substr(dot + 1);
    }
    Component* receiver = nullptr;
    for (const auto& c : target->components()) {
      if (!type.empty() && type != c->TypeName()) continue;
      const ComponentRegistry::Type* registered = ComponentRegistry::Instance().Find(c->TypeName());
      // A component whose type is not registered, or lacks the operation, is passed over, so the
      // search goes on to the next one on the object.
      if (registered != nullptr && registered->HasAction(method)) {
        receiver = c.get();
        break;
      }
    }
    if (receiver == nullptr) {
      Error(callAt + "/method",
            "dangling reference: \"" + path + "\" has no operation \"" + call["method"].get<std::string>() + "\"");
      continue;
    }
    PersistentCall persistent;
    persistent.target = receiver;
    persistent.method = method;
    // The argument is optional, but one of the wrong type drops the whole call.
    if (call.contains("argument")) {
      if (!call["argument"].is_number()) {
        WrongType(callAt + "/argument", "a number", call["argument"]);
        continue;
      }
      persistent.hasArgument = true;
      persistent.argument = call["argument"].get<float>();
    }
    event.PersistentCalls().push_back(persistent);
  }
}

// Opens a list for reading. `count` is set and a frame pushed only when true is returned; after
// false the caller must not call EndArray, or it would close the frame around it.
bool FieldBinder::BeginArray(const char* name, std::size_t& count) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return false;
  if (!j->is_array()) {
    WrongType(at, "a list", *j);
    return false;
  }
  count = j->size();
  stack_.push_back({j, at, {}});
  return true;
}

void FieldBinder::BeginElement(std::size_t index) {
  const Frame& array = stack_.back();
  // The new frame is built in full before push_back runs, so `array` is read while still valid; it
  // must not be used afterwards. `index` must be below the count BeginArray gave, as [] on a const
  // list does not check it.
  stack_.push_back({&(*array.node)[index], array.pointer + "/" + std::to_string(index), {}});
}

// No check for unused keys here: an object element opened by BeginRecord with a null name gets a
// frame of its own, and EndRecord checks that one.
void FieldBinder::EndElement() {
  stack_.pop_back();
}
void FieldBinder::EndArray() {
  stack_.pop_back();
}

// Follows BeginArray's rule: EndRecord belongs only after a true result.
bool FieldBinder::BeginRecord(const char* name) {
  std::string at;
  const json* j = Lookup(name, at);
  if (j == nullptr) return false;
  if (!j->is_object()) {
    WrongType(at, "an object", *j);
    return false;
  }
  stack_.push_back({j, at, {}});
  return true;
}

void FieldBinder::EndRecord() {
  // Must come before the pop, which discards the list of names that were read.
  ReportUnused(stack_.back());
  stack_.pop_back();
}

}  // namespace rl
