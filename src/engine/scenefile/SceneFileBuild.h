#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace rl {

// Builds one scene file a few objects at a time: read and plan (prefabs
// expanded), create the objects and components, bind the authored fields,
// then check the components' own rules. Any error fails the whole build.
class SceneFileBuild : public SceneBuild {
 public:
  SceneFileBuild(std::string contentDir, std::string sceneName);
  ~SceneFileBuild() override;  // where the documents' type is complete

  bool Step(int budget) override;
  float Progress() const override;
  bool Failed() const override { return failed_; }
  const std::string& Error() const override { return error_; }
  std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return std::move(roots_); }

  const std::vector<std::string>& errors() const { return errors_; }

 private:
  struct Origin {
    std::string file;
    std::string pointer;
  };
  struct PlannedComponent {
    const nlohmann::json* entry;
    Origin origin;
  };
  struct PlannedObject {
    const nlohmann::json* base = nullptr;  // the object entry (the prefab's object for an include)
    Origin baseOrigin;
    const nlohmann::json* over = nullptr;  // an include entry, whose placement wins
    Origin overOrigin;
    std::string name;
    std::vector<PlannedComponent> components;
    std::vector<std::unique_ptr<PlannedObject>> children;
    int parentIndex = -1;  // in build order
  };
  struct BuiltComponent {
    Component* component;
    GameObject* owner;
    const nlohmann::json* entry;
    Origin origin;
  };
  enum class Phase { Plan, Create, Bind, Check, Done };

  void Plan();
  // `wantedAt` names the include that asks for the file, if any.
  const nlohmann::json* ReadFile(const std::string& path, const std::string& shownName,
                                 const std::string& wantedAt = {});
  // `depth` counts prefabs inside prefabs, `level` the object's place in the tree.
  std::unique_ptr<PlannedObject> PlanObject(const nlohmann::json& entry, const Origin& origin, int depth, int level);
  void CheckObjectKeys(const nlohmann::json& entry, const Origin& origin, bool isInclude);
  void Flatten(PlannedObject& object, int parentIndex);
  void CreateOne(std::size_t index);
  void ApplyPlacement(GameObject& object, const nlohmann::json& entry, const Origin& origin);
  void BindOne(const BuiltComponent& built);
  void CheckAll();
  GameObject* Resolve(const std::string& path, GameObject* from) const;
  void Fail(const std::string& where, const std::string& message);
  void Finish();

  std::string contentDir_;
  std::string sceneName_;
  Phase phase_ = Phase::Plan;
  std::list<nlohmann::json> documents_;  // stable addresses for the plan's pointers
  std::vector<std::unique_ptr<PlannedObject>> plannedRoots_;
  std::vector<PlannedObject*> order_;
  std::vector<GameObject*> built_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<BuiltComponent> components_;
  std::size_t next_ = 0;
  std::vector<std::string> errors_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace rl
