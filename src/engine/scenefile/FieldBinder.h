#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflect.h"

namespace rl {

class GameObject;
class Component;

// Writes a component's authored fields from its JSON entry, by field name.
// Reports unknown fields, wrong types and dangling references; never throws.
class FieldBinder : public FieldVisitor {
 public:
  // Resolves an object path ("Canvas/Header", "./Child", "../Sibling")
  // seen from `from`; null when nothing is there.
  using PathResolver = std::function<GameObject*(const std::string& path, GameObject* from)>;

  FieldBinder(const nlohmann::json& entry, std::string pointer, GameObject* owner, PathResolver resolver,
              std::vector<std::string>& errors);

  // Binds the component and reports the entry's keys that no field took.
  void Bind(Component& component);

  void Visit(const char* name, bool& value) override;
  void Visit(const char* name, int& value) override;
  void Visit(const char* name, float& value) override;
  void Visit(const char* name, std::string& value) override;
  void Visit(const char* name, Vec2& value) override;
  void Visit(const char* name, Vec3& value) override;
  void Visit(const char* name, Color& value) override;
  void Visit(const char* name, Color32& value) override;
  void Visit(const char* name, Sprite& value) override;
  void Visit(const char* name, AudioClipRef& value) override;
  void VisitEnum(const char* name, int& value, std::span<const char* const> names) override;
  void VisitObject(const char* name, GameObject*& value) override;
  void VisitComponent(const char* name, Component*& value, bool (*accepts)(const Component*),
                      const char* typeName) override;
  void VisitEvent(const char* name, EventBase& event) override;
  bool BeginArray(const char* name, std::size_t& count) override;
  void BeginElement(std::size_t index) override;
  void EndElement() override;
  void EndArray() override;
  bool BeginRecord(const char* name) override;
  void EndRecord() override;
  void Require(const char* name, bool present) override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string pointer;
    std::vector<std::string> used;  // keys of an object node that fields took
  };

  // The JSON value for a field of the current object, or the current array element when `name` is null.
  const nlohmann::json* Lookup(const char* name, std::string& pointer);
  void Error(const std::string& pointer, const std::string& message);
  void WrongType(const std::string& pointer, const char* expected, const nlohmann::json& found);
  void ReportUnused(const Frame& frame);
  bool ReadNumbers(const nlohmann::json& j, std::size_t minCount, std::size_t maxCount, float* out);
  std::optional<std::string> AssetName(const char* name, const char* kind);
  // An object reference: nullopt when absent or faulty; `at` and `path` say where and what it named.
  std::optional<GameObject*> ReferencedObject(const char* name, std::string& at, std::string& path);

  std::vector<Frame> stack_;
  GameObject* owner_;
  PathResolver resolver_;
  std::vector<std::string>& errors_;
};

}  // namespace rl
