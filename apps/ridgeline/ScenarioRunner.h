#pragma once

#include <functional>
#include <string>

#include "apps/ridgeline/ScenarioScript.h"

namespace rl {

class Engine;
class GameObject;

// Runs a scenario script against the running game, one frame step at a time.
class ScenarioRunner {
 public:
  struct Hooks {
    // Runs one whole frame of the game (input, engine, drawing).
    std::function<void()> frame;
    // Saves the current picture; false with a reason when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Folder the screenshots go in; a name may not lead out of it.
    std::string shotsDir;
    // What asked the run to stop (a signal's name), or null to go on: the
    // current line ends early and the run fails at it.
    std::function<const char*()> stopped;
  };

  ScenarioRunner(Engine& engine, Hooks hooks) : engine_(engine), hooks_(std::move(hooks)) {}

  // Runs every line; on the first line that does not hold, returns false with
  // "FILE:LINE: expected ..., found ..." in `failure`.
  bool Run(const ScenarioScript& script, std::string& failure);

  // An object by path from the scene root ("Canvas/Menu/Play"), active or not;
  // kept objects count as roots too.
  static GameObject* FindPath(Engine& engine, const std::string& path);

 private:
  bool Execute(const ScenarioLine& line, std::string& error);
  const char* Stopped() const { return hooks_.stopped ? hooks_.stopped() : nullptr; }
  void Frames(int count);
  bool Click(const std::string& path, std::string& error);
  bool Key(const std::string& name, std::string& error);
  bool UntilScene(const std::string& name, int frames, std::string& error);
  bool ExpectPref(const std::vector<std::string>& words, std::string& error);
  bool SetPref(const std::vector<std::string>& words, std::string& error);
  bool ExpectActive(const std::string& path, bool wanted, std::string& error);
  bool ExpectText(const std::string& path, const std::string& text, std::string& error);
  bool ExpectInteractable(const std::string& path, bool wanted, std::string& error);
  bool ExpectColor(const std::string& path, const std::string& hex, std::string& error);
  bool Screenshot(const std::string& file, std::string& error);

  Engine& engine_;
  Hooks hooks_;
};

}  // namespace rl
