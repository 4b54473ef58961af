/*
 * Adds the scenario word "touch", which turns script lines into calls on the engine's Touch state.
 * TouchCommand reads the verb, then a finger id unless the verb is "tap", then, except for "up", a
 * place given as two numbers or an object path; Touch is called only once all of that has parsed.
 * An accepted line asks the runner for frames so that the game can react before the next line, and
 * a refused one leaves its reason in the context.
 */
#include "scenario/TouchScenarioCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/ui/UiLayout.h"
#include "scenario/ScenarioCommands.h"

namespace rl::fps {
namespace {

using Args = std::vector<std::string>;
// The finger "tap" uses, since its line names none. ParseId accepts this value too, so "touch up
// 1000" means the same finger.
constexpr long long kTapFinger = 1000;

bool Fail(ScenarioContext& context, const std::string& expected, const std::string& found) {
  context.error = "expected " + expected + ", found " + found;
  return false;
}

// Finite only: a touch at NaN or infinity lands nowhere and would still "hold".
bool ParseNumber(const std::string& text, float& value) {
  // The whole word must be a number: "12" passes, while "12px" stops short of the end and is
  // refused.
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end && std::isfinite(value);
}

bool ParseId(const std::string& text, long long& id) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, id);
  return error == std::errc() && last == end && id >= 0;
}

// Splits at the first slash only: "Canvas/Menu/Play" finds the root "Canvas" by name and asks it
// for "Menu/Play". Without a slash the whole text is the root's name. Null when either step finds
// nothing.
GameObject* FindPath(const std::string& path) {
  const std::size_t slash = path.find('/');
  GameObject* root = GameObject::Find(path.substr(0, slash));
  if (root == nullptr || slash == std::string::npos) return root;
  return root->FindChild(path.substr(slash + 1));
}

// "X Y" or the path of a shown object, whose middle is touched.
bool ParsePlace(const Args& args, std::size_t from, Vec2& at, ScenarioContext& context) {
  // `from` is where the place starts: 1 after "tap", 2 after a verb and an id. Two words must both
  // be numbers; a single word is taken as a path, even if it is a number.
  if (args.size() == from + 2 && ParseNumber(args[from], at.x) && ParseNumber(args[from + 1], at.y)) return true;
  if (args.size() != from + 1) return Fail(context, "X Y in canvas pixels or an object's path", "\"...\"");
  GameObject* object = FindPath(args[from]);
  if (object == nullptr || !object->activeInHierarchy()) {
    return Fail(context, "a shown object at \"" + args[from] + "\"", "none");
  }
  at = UiLayout::WorldRect(*object).Center();
  return true;
}

bool TouchCommand(const Args& args, ScenarioContext& context) {
  if (!Engine::Exists()) return Fail(context, "a running game", "none");
  const std::string usage = "touch down ID X Y|PATH, touch move ID X Y|PATH, touch up ID or touch tap PATH";
  if (args.empty()) return Fail(context, usage, "nothing");
  const std::string& verb = args[0];
  long long id = 0;
  Vec2 at;
  if (verb == "tap") {
    if (!ParsePlace(args, 1, at, context)) return false;
    Touch::Down(kTapFinger, at);
    // Let go at the start of the next frame's input step, before the widgets
    // look at the pointer, so the press is seen down for one frame and up in the next.
    auto left = std::make_shared<int>(1);
    auto& steps = Engine::Get().onInputStep;
    // The countdown is shared by copies of the step. The first run finds 1 and leaves the finger
    // down, the second finds 0 and lifts it, and from -1 on the step does nothing.
    steps.insert(steps.begin(), [left] {
      if (*left == 0) Touch::Up(kTapFinger);
      if (*left >= 0) --*left;
    });
    // The finger lifts on the second input step, so the wait must outlast that; max keeps a longer
    // wait that is already set.
    context.framesToRun = std::max(context.framesToRun, 3);
    return true;
  }
  if (args.size() < 2 || !ParseId(args[1], id)) return Fail(context, usage, "\"" + verb + "\"");
  if (verb == "up") {
    if (args.size() != 2) return Fail(context, "touch up ID", "more words");
    Touch::Up(id);
  } else if (verb == "down" || verb == "move") {
    if (!ParsePlace(args, 2, at, context)) return false;
    if (verb == "down") {
      Touch::Down(id, at);
    } else {
      Touch::Move(id, at);
    }
  } else {
    return Fail(context, usage, "\"" + verb + "\"");
  }
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

}  // namespace

void RegisterTouchScenarioCommands() {
  ScenarioCommands::Instance().Add("touch", TouchCommand);
}

}  // namespace rl::fps
