/*
 * Turns a scene's JSON and the prefabs it includes into a tree of GameObjects, in steps that a
 * caller repeats until Step returns true. Plan reads the files into PlannedObjects and flattens
 * them into order_; Create builds objects and components, Bind fills component fields, and Check
 * validates the result. Errors gather through Fail, and Step ends the build through Finish once
 * one is recorded. The plan and components_ point into the parsed documents_, and built_ shares
 * its indexes with order_.
 */
#include "engine/scenefile/SceneFileBuild.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextPosition.h"
#include "engine/scenefile/FieldBinder.h"
#include "engine/scenefile/SceneChecks.h"
#include "engine/scenefile/SceneFileSource.h"

namespace rl {
namespace {

using nlohmann::json;

// Stops a prefab that includes itself, which would otherwise recurse without end. Scene entries
// start at depth 0, so a chain of eight prefabs is accepted and a ninth include is refused.
constexpr int kMaxIncludeDepth = 8;
// Deeper trees are not a scene anyone authors; refusing them keeps every walk
// over the tree (here and in the engine) within a small, fixed stack.
constexpr int kMaxObjectDepth = 64;
constexpr std::size_t kMaxReportedErrors = 40;

// Demands exactly count numbers, integers included. On false, out may be partly filled, so callers
// read it only after true.
bool ReadNumbers(const json& j, std::size_t count, float* out) {
  if (!j.is_array() || j.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

SceneFileBuild::SceneFileBuild(std::string contentDir, std::string sceneName)
    : contentDir_(std::move(contentDir)), sceneName_(std::move(sceneName)) {}

SceneFileBuild::~SceneFileBuild() = default;

void SceneFileBuild::Fail(const std::string& where, const std::string& message) {
  failed_ = true;
  errors_.push_back(where + ": " + message);
}

// Returns a pointer into documents_ that the plan keeps until binding is over, so entries there
// must stay at fixed addresses as more files are added. A missing prefab is reported at wantedAt,
// the include that asked for it. Nothing is cached: a prefab included twice is parsed twice.
const json* SceneFileBuild::ReadFile(const std::string& path, const std::string& shownName,
                                     const std::string& wantedAt) {
  std::string text;
  if (!ContentFiles::Read(path, text)) {
    if (wantedAt.empty()) {
      Fail(shownName, "missing file");
    } else {
      Fail(wantedAt, "missing file " + shownName);
    }
    return nullptr;
  }
  try {
    documents_.push_back(json::parse(text));
  } catch (const json::parse_error& e) {
    std::string message = e.what();
    if (const auto colon = message.rfind(": "); colon != std::string::npos) message = message.substr(colon + 2);
    // The parser's byte count starts at 1, with 0 for no position, while LineAndColumn is handed a
    // zero-based offset.
    Fail(shownName, "not valid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + message);
    return nullptr;
  } catch (const json::out_of_range& e) {  // a number past the range of a double
    Fail(shownName,
         "not valid JSON at " + LineAndColumn(text, OffsetOfQuotedToken(text, e.what())) + ": number out of range");
    return nullptr;
  }
  return &documents_.back();
}

void SceneFileBuild::CheckObjectKeys(const json& entry, const Origin& origin, bool isInclude) {
  static const char* const kKeys[] = {"name", "active", "transform", "rect", "components", "children", "include"};
  for (const auto& [key, value] : entry.items()) {
    bool known = false;
    for (const char* k : kKeys) known = known || key == k;
    if (!known) Fail(origin.file + ": " + origin.pointer + "/" + key, "unknown field \"" + key + "\"");
  }
  // An include may omit the name, since the prefab's own then stays. contains comes first because
  // operator[] on a const json must not be given a missing key.
  if (!isInclude &&
      (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())) {
    Fail(origin.file + ": " + origin.pointer, "missing object: every object needs a \"name\" text");
  }
  if (entry.contains("active") && !entry["active"].is_boolean()) {
    Fail(origin.file + ": " + origin.pointer + "/active", "wrong type: expected true or false");
  }
}

// depth counts nested includes and level counts steps from parent to child; an include raises only
// depth, as the prefab's root takes the entry's place in the tree. Null means a failure was
// already recorded; the list loops drop that entry and go on with its siblings.
std::unique_ptr<SceneFileBuild::PlannedObject> SceneFileBuild::PlanObject(const json& entry, const Origin& origin,
                                                                          int depth, int level) {
  if (!entry.is_object()) {
    Fail(origin.file + ": " + origin.pointer, "wrong type: expected an object");
    return nullptr;
  }
  auto planned = std::make_unique<PlannedObject>();
  const bool isInclude = entry.contains("include");
  CheckObjectKeys(entry, origin, isInclude);
  planned->base = &entry;
  planned->baseOrigin = origin;

  // Captures planned by reference, so it appends to whichever object planned holds at the time of
  // the call; the include branch depends on that.
  auto addParts = [&](const json& from, const Origin& where) {
    if (from.contains("components")) {
      const json& list = from["components"];
      if (!list.is_array()) {
        Fail(where.file + ": " + where.pointer + "/components", "wrong type: expected a list");
      } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
          planned->components.push_back({&list[i], {where.file, where.pointer + "/components/" + std::to_string(i)}});
        }
      }
    }
    if (from.contains("children")) {
      const json& list = from["children"];
      if (!list.is_array()) {
        // Roots are level 0, so level 63 is the last one allowed. An empty children list there is
        // still accepted.
        Fail(where.file + ": " + where.pointer + "/children", "wrong type: expected a list");
      } else if (level + 1 >= kMaxObjectDepth && !list.empty()) {
        Fail(where.file + ": " + where.pointer + "/children",
             "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      } else {
        for (std::size_t i = 0; i < list.size(); ++i) {
          auto child =
              PlanObject(list[i], {where.file, where.pointer + "/children/" + std::to_string(i)}, depth, level + 1);
          if (child != nullptr) planned->children.push_back(std::move(child));
        }
      }
    }
  };

  if (isInclude) {
    const json& include = entry["include"];
    const std::string at = origin.file + ": " + origin.pointer + "/include";
    if (!include.is_string() || !SceneFileSource::IsSceneName(include.get<std::string>())) {
      Fail(at, "expected a prefab name (letters, digits, '_', '-', spaces)");
      return nullptr;
    }
    if (depth >= kMaxIncludeDepth) {
      Fail(at, "prefabs include each other too deeply (a loop?)");
      return nullptr;
    }
    const std::string prefabName = include.get<std::string>();
    const std::string shown = "prefabs/" + prefabName + ".json";
    const json* doc = ReadFile(contentDir_ + "/" + shown, shown, at);
    if (doc == nullptr) return nullptr;
    if (!doc->is_object() || !doc->contains("object")) {
      Fail(shown, "expected { \"object\": { ... } }");
      return nullptr;
    }
    auto inner = PlanObject((*doc)["object"], {shown, "/object"}, depth + 1, level);
    if (inner == nullptr) return nullptr;
    inner->over = &entry;
    inner->overOrigin = origin;
    if (entry.contains("name") && entry["name"].is_string()) inner->name = entry["name"].get<std::string>();
    // The include entry's own parts come after the prefab's.
    std::swap(planned, inner);
    // planned is now the prefab's object, so these parts join it: a prefab with components P and Q
    // and an include adding R yields P, Q, R.
    addParts(entry, origin);
    return planned;
  }
  planned->name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
  addParts(entry, origin);
  return planned;
}

void SceneFileBuild::Plan() {
  const std::string shown = "scenes/" + sceneName_ + ".json";
  const json* doc = ReadFile(contentDir_ + "/" + shown, shown);
  if (doc == nullptr) return;
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    Fail(shown, "expected { \"objects\": [ ... ] }");
    return;
  }
  for (const auto& [key, value] : doc->items()) {
    if (key != "objects") Fail(shown + ": /" + key, "unknown field \"" + key + "\"");
  }
  const json& objects = (*doc)["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    auto planned = PlanObject(objects[i], {shown, "/objects/" + std::to_string(i)}, 0, 0);
    if (planned != nullptr) plannedRoots_.push_back(std::move(planned));
  }
  for (auto& root : plannedRoots_) Flatten(*root, -1);
}

// Lists parents before their children, so CreateOne finds the parent already in built_. For root A
// with children B and C, and D under B, the order is A 0, B 1, D 2, C 3, with parent indexes -1,
// 0, 1, 0.
void SceneFileBuild::Flatten(PlannedObject& object, int parentIndex) {
  object.parentIndex = parentIndex;
  const int index = static_cast<int>(order_.size());
  order_.push_back(&object);
  for (auto& child : object.children) Flatten(*child, index);
}

// Writes only the keys the entry has, so a second call with an include entry changes those values
// and leaves the prefab's others alone.
void SceneFileBuild::ApplyPlacement(GameObject& object, const json& entry, const Origin& origin) {
  const std::string at = origin.file + ": " + origin.pointer;
  if (entry.contains("active") && entry["active"].is_boolean()) object.SetActive(entry["active"].get<bool>());
  if (entry.contains("transform")) {
    const json& t = entry["transform"];
    if (!t.is_object()) {
      Fail(at + "/transform", "wrong type: expected an object");
    } else {
      for (const auto& [key, value] : t.items()) {
        float v[3];
        if (key != "position" && key != "rotation" && key != "scale") {
          Fail(at + "/transform/" + key, "unknown field \"" + key + "\"");
        } else if (!ReadNumbers(value, 3, v)) {
          Fail(at + "/transform/" + key, "wrong type: expected [x, y, z]");
        } else {
          const Vec3 read{v[0], v[1], v[2]};
          if (key == "position") {
            object.transform.SetLocalPosition(read);
          } else if (key == "rotation") {
            object.transform.SetLocalEulerAngles(read);
          } else {
            object.transform.SetLocalScale(read);
          }
        }
      }
    }
  }
  if (entry.contains("rect")) {
    const json& r = entry["rect"];
    if (!r.is_object()) {
      Fail(at + "/rect", "wrong type: expected an object");
      return;
    }
    for (const auto& [key, value] : r.items()) {
      float v[2];
      if (key == "stretch") {
        if (value.is_string() && value.get<std::string>() == "width") {
          object.rect.stretchWidth = true;
        } else if (!value.is_boolean()) {
          Fail(at + "/rect/stretch", "wrong type: expected true, false or \"width\"");
        } else {
          object.rect.stretch = value.get<bool>();
        }
      } else if (key != "anchor" && key != "position" && key != "size") {
        Fail(at + "/rect/" + key, "unknown field \"" + key + "\"");
      } else if (!ReadNumbers(value, 2, v)) {
        Fail(at + "/rect/" + key, "wrong type: expected [x, y]");
      } else {
        Vec2& target = key == "anchor"     ? object.rect.anchor
                       : key == "position" ? object.rect.position
                                           : object.rect.size;
        target = {v[0], v[1]};
      }
    }
  }
}

// Component fields wait for the Bind phase, because a reference may name an object that is not
// created yet.
void SceneFileBuild::CreateOne(std::size_t index) {
  PlannedObject& plan = *order_[index];
  auto object = std::make_unique<GameObject>(plan.name);
  GameObject* raw = object.get();
  // The include goes second so that it wins: a prefab position of [0, 0, 0] and an include
  // position of [5, 0, 0] end at [5, 0, 0].
  ApplyPlacement(*raw, *plan.base, plan.baseOrigin);
  if (plan.over != nullptr) ApplyPlacement(*raw, *plan.over, plan.overOrigin);
  for (const PlannedComponent& c : plan.components) {
    const std::string at = c.origin.file + ": " + c.origin.pointer;
    if (!c.entry->is_object() || !c.entry->contains("type") || !(*c.entry)["type"].is_string()) {
      Fail(at, "wrong type: expected { \"type\": NAME, ...fields }");
      continue;
    }
    const std::string typeName = (*c.entry)["type"].get<std::string>();
    const ComponentRegistry::Type* type = ComponentRegistry::Instance().Find(typeName);
    if (type == nullptr) {
      Fail(at + "/type", "unknown component \"" + typeName + "\"");
      continue;
    }
    Component* component = raw->AddComponent(type->create());
    components_.push_back({component, raw, c.entry, c.origin});
  }
  // Pushed once for each planned object, even when a component was refused, to keep built_ and
  // order_ aligned. The raw pointer survives the move below, which only passes on ownership.
  built_.push_back(raw);
  if (plan.parentIndex < 0) {
    roots_.push_back(std::move(object));
  } else {
    built_[static_cast<std::size_t>(plan.parentIndex)]->AdoptDetachedChild(std::move(object));
  }
}

// Null for an empty path or when a step finds nothing. A path starting with "." or ".." walks from
// `from`; otherwise the first part names a root, and the first root of that name wins.
// "../Sibling" splits into ".." and "Sibling": up to the parent, then down to its child.
GameObject* SceneFileBuild::Resolve(const std::string& path, GameObject* from) const {
  if (path.empty()) return nullptr;
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  GameObject* at = nullptr;
  std::size_t i = 0;
  if (parts[0] == "." || parts[0] == "..") {
    at = from;
  } else {
    for (const auto& root : roots_) {
      if (root->name() == parts[0]) {
        at = root.get();
        break;
      }
    }
    i = 1;
  }
  for (; at != nullptr && i < parts.size(); ++i) {
    if (parts[i] == ".") continue;
    at = parts[i] == ".." ? at->parent() : at->FindChild(parts[i]);
  }
  return at;
}

// Needs the Create phase finished, so that Resolve can reach objects that come later in the file.
// The binder already has the JSON pointer, so only the file name is added to its problems.
void SceneFileBuild::BindOne(const BuiltComponent& built) {
  std::vector<std::string> problems;
  FieldBinder binder(
      *built.entry, built.origin.pointer, built.owner,
      [this](const std::string& path, GameObject* from) { return Resolve(path, from); }, problems);
  binder.Bind(*built.component);
  for (const std::string& p : problems) Fail(built.origin.file, p);
}

void SceneFileBuild::CheckAll() {
  for (const BuiltComponent& built : components_) {
    std::vector<std::string> problems;
    built.component->Validate(problems);
    for (const std::string& p : problems) {
      Fail(built.origin.file + ": " + built.origin.pointer, p);
    }
  }
  // Rules across objects assume every object passed its own.
  if (failed_) return;
  // built_ and order_ share indexes, so this leads from an object that a check reports back to its
  // planned entry.
  std::unordered_map<const GameObject*, std::size_t> indexOf;
  for (std::size_t i = 0; i < built_.size(); ++i) indexOf.emplace(built_[i], i);
  SceneChecks::RunAll(roots_, [&](const GameObject& at, const std::string& problem) {
    const auto found = indexOf.find(&at);
    if (found == indexOf.end()) {
      Fail("scenes/" + sceneName_ + ".json", problem);
      return;
    }
    // Where the designer wrote it: the include entry of a prefab, else the object.
    const PlannedObject& plan = *order_[found->second];
    const Origin& origin = plan.over != nullptr ? plan.overOrigin : plan.baseOrigin;
    Fail(origin.file + ": " + origin.pointer, problem);
  });
}

// Does nothing unless a failure is recorded. Then it joins the first 40 errors, one to a line, and
// counts the rest: 43 errors end with "(3 more)".
void SceneFileBuild::Finish() {
  if (!failed_) return;
  std::string all;
  for (std::size_t i = 0; i < errors_.size() && i < kMaxReportedErrors; ++i) {
    all += (i == 0 ? "" : "\n") + errors_[i];
  }
  if (errors_.size() > kMaxReportedErrors)
    all += "\n(" + std::to_string(errors_.size() - kMaxReportedErrors) + " more)";
  error_ = all;
  // Destroys the partly built tree, which leaves dangling pointers in built_ and components_; the
  // phase must become Done so that no later Step uses them.
  roots_.clear();
  phase_ = Phase::Done;
}

// Create and Bind handle at most budget items a call, while Plan and Check run whole. With five
// objects and a budget of 2, Create takes three calls: 2, 2 and 1. True means the build is over,
// failed or not.
bool SceneFileBuild::Step(int budget) {
  // A budget of zero would leave next_ where it is, and a caller looping until true would never
  // finish.
  if (budget < 1) budget = 1;
  switch (phase_) {
    case Phase::Plan:
      Plan();
      phase_ = Phase::Create;
      break;
    case Phase::Create:
      for (int n = 0; n < budget && next_ < order_.size(); ++n) CreateOne(next_++);
      if (next_ == order_.size()) {
        phase_ = Phase::Bind;
        // next_ counts objects in Create and components in Bind, so it starts over.
        next_ = 0;
      }
      break;
    case Phase::Bind:
      for (int n = 0; n < budget && next_ < components_.size(); ++n) BindOne(components_[next_++]);
      if (next_ == components_.size()) phase_ = Phase::Check;
      break;
    case Phase::Check:
      if (!failed_) CheckAll();
      phase_ = Phase::Done;
      break;
    case Phase::Done:
      break;
  }
  // Tested after the phase's work, so the rest of a batch still adds its errors, yet the next
  // phase never runs on failed input.
  if (failed_) Finish();
  return phase_ == Phase::Done;
}

float SceneFileBuild::Progress() const {
  if (phase_ == Phase::Done) return 1.0f;
  // Planning counts as one unit; each object and each component one more.
  const float total = 2.0f + static_cast<float>(order_.size() + components_.size());
  // The total has one more unit for Check, and is final only from Bind on, since components_ fills
  // during Create. With 4 objects and 6 components it is 12; three bound components give 1 + 4 + 3
  // = 8, or about 0.67.
  float done = 0.0f;
  if (phase_ == Phase::Create) done = 1.0f + static_cast<float>(next_);
  if (phase_ == Phase::Bind) done = 1.0f + static_cast<float>(order_.size() + next_);
  if (phase_ == Phase::Check) done = total - 1.0f;
  return order_.empty() ? 0.0f : done / total;
}

}  // namespace rl
