/*
 * Keeps one process-wide map of named checks and runs them in name order over a scene's roots.
 */
#include "engine/scenefile/SceneChecks.h"

#include <map>

namespace rl {
namespace {

std::map<std::string, SceneChecks::Check>& Checks() {
  // Built on first use, so checks can register during static initialization.
  static std::map<std::string, SceneChecks::Check> checks;
  return checks;
}

}  // namespace

void SceneChecks::Add(const std::string& name, Check check) {
  Checks()[name] = std::move(check);
}

void SceneChecks::RunAll(const std::vector<std::unique_ptr<GameObject>>& roots, const Report& report) {
  for (const auto& [name, check] : Checks()) check(roots, report);
}

}  // namespace rl
