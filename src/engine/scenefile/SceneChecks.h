#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class GameObject;

// Rules that span several objects of one scene (a level's start against its
// map), added by the layers that own them. They run once a scene file is
// built and every component passed its own check, before anything wakes; a
// problem refuses the load like a bad field, named with the file and place
// where the object was authored.
class SceneChecks {
 public:
  using Report = std::function<void(const GameObject& at, const std::string& problem)>;
  using Check = std::function<void(const std::vector<std::unique_ptr<GameObject>>& roots, const Report& report)>;

  // A second check under the same name replaces the first (registration runs once a game).
  static void Add(const std::string& name, Check check);
  static void RunAll(const std::vector<std::unique_ptr<GameObject>>& roots, const Report& report);
};

}  // namespace rl
