/*
 * Plays a parsed scenario script against the running game and reports the first line that does not
 * hold. Run hands each line to Execute, which picks the action by the line's first word. Actions
 * work on shared state such as the pointer, the keys, the preference store and the engine's
 * scenes, and the runner then steps the frame hook so the game can react before the next line. The
 * stop hook is polled between frames and after each line, so a long wait can end early. Handlers
 * put their reason in `error`, and Run adds the file and line number in front.
 */
#include "apps/ridgeline/ScenarioRunner.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptTime.h"
#include "engine/input/Input.h"
#include "engine/scenefile/HexColor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "scenario/ScenarioCommands.h"
#include "services/prefs/PreferenceStore.h"

namespace rl {
namespace {

// Takes the whole text or nothing: "1.5" passes, while "1.5x" stops before its end and fails. The
// finite test is needed because from_chars also reads "inf" and "nan". The result does not depend
// on the locale.
bool ParseFloat(const std::string& text, float& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Decimal only, with the same whole-text rule: "12.5" stops at the point and fails, and a number
// outside the int range gives an error code instead of wrapping.
bool ParseInt(const std::string& text, int& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// The store keeps int and float apart and gives the default for the other
// kind; a float key is one whose float reading ignores the default.
bool StoredAsFloat(const PreferenceStore& store, const std::string& key) {
  // Two reads with different defaults: a stored 0.0 gives 0 and 0, so the bits agree, while an int
  // gives back 0 and 1. A missing key also gives 0 and 1, so callers check HasKey before they
  // trust a false.
  const float a = store.GetFloat(key, 0.0f);
  const float b = store.GetFloat(key, 1.0f);
  // Compared as bits, so a stored NaN counts as stored.
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Six significant digits, for messages only; comparisons use the float itself.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// A screenshot name stays inside the shots folder: relative, no "..", no
// control character (a NUL would cut the name short where it is opened).
bool IsShotName(const std::string& file) {
  // Five characters is the shortest possible name, as in "a.png". Testing the length first also
  // keeps size() - 4 from wrapping below zero. The ending is case-sensitive.
  if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return false;
  for (const char c : file) {
    // The cast keeps UTF-8 bytes from 0x80 up out of the control range, which they would fall into
    // where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  const std::filesystem::path path(file);
  // All three tests are needed: on Windows "C:a.png" and "\a.png" are not absolute, yet each would
  // replace part of the shots folder when joined to it.
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Compared part by part, so "../a.png" is refused but "a..b.png" is allowed.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  // "menu/.png" is long enough to pass the first test but has no name before the ending.
  return path.filename() != ".png";
}

// Looks at the roots only and takes the first live one with the name. Destroyed objects can still
// be in the list, so they are skipped.
GameObject* FindIn(const Scene& scene, const std::string& head) {
  for (const auto& root : scene.roots()) {
    if (root->name() == head && !root->IsDestroyed()) return root.get();
  }
  return nullptr;
}

}  // namespace

// The first name picks a root and the rest goes to that root's FindChild: "Canvas/Menu/Play"
// becomes "Canvas" and "Menu/Play". Without a slash the whole path is the root's name. Null means
// not found.
GameObject* ScenarioRunner::FindPath(Engine& engine, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  GameObject* root = FindIn(engine.activeScene(), head);
  // The kept scene is searched only when the active scene has no such root. If the active root
  // exists but lacks the child, a kept root of the same name is not tried.
  if (root == nullptr) root = FindIn(engine.keptScene(), head);
  if (root == nullptr || slash == std::string::npos) return root;
  return root->FindChild(path.substr(slash + 1));
}

// Asks for a stop before each frame, so a request takes effect after the frame in progress. A
// count of zero runs nothing.
void ScenarioRunner::Frames(int count) {
  for (int i = 0; i < count && Stopped() == nullptr; ++i) hooks_.frame();
}

bool ScenarioRunner::Run(const ScenarioScript& script, std::string& failure) {
  for (const ScenarioLine& line : script.lines) {
    std::string error;
    // A line cut short can return either way: `frames` still returns true, while `until-scene`
    // returns false with a text about the scene. The stop test therefore comes before the result
    // is used.
    const bool held = Execute(line, error);
    // A line cut short by a stop neither held nor failed on its own terms.
    if (const char* why = Stopped()) {
      failure = script.file + ":" + std::to_string(line.number) + ": expected the script to run to its end, found it " +
                "stopped by " + why;
      return false;
    }
    if (!held) {
      failure = script.file + ":" + std::to_string(line.number) + ": " + error;
      return false;
    }
  }
  return true;
}

// Needs at least one word in the line, which ReadScenarioScript ensures by dropping empty ones.
// Returns whether the line held; on false the reason is in `error`.
bool ScenarioRunner::Execute(const ScenarioLine& line, std::string& error) {
  const std::vector<std::string>& w = line.words;
  const std::string& command = w[0];
  const std::size_t n = w.size();
  // Returns false so that a branch can report and leave in one statement. The count leaves out the
  // command word itself.
  auto usage = [&](const char* form) {
    error = std::string("expected ") + form + ", found " + std::to_string(n - 1) + " argument(s)";
    return false;
  };
  if (command == "frames" || command == "seconds") {
    if (n != 2) return usage(command == "frames" ? "frames N" : "seconds S");
    int frames = 0;
    const bool ok = command == "frames" ? ScriptTime::ParseFrames(w[1], frames, error)
                                        : ScriptTime::ParseSeconds(w[1], frames, error);
    if (ok) Frames(frames);
    return ok;
  }
  if (command == "until-scene") {
    if (n < 2 || n > 3) return usage("until-scene NAME [S]");
    // Thirty seconds of frames unless the line gives its own limit.
    int frames = 30 * ScriptTime::kFramesPerSecond;
    if (n == 3 && !ScriptTime::ParseSeconds(w[2], frames, error)) return false;
    return UntilScene(w[1], frames, error);
  }
  if (command == "goto-scene") {
    if (n != 2) return usage("goto-scene NAME");
    // Checked up front, so a misspelt name fails at once instead of after the ten-second wait
    // below.
    if (engine_.sceneSource() == nullptr || !engine_.sceneSource()->HasScene(w[1])) {
      error = "expected a scene named " + Quoted(w[1]) + ", found none";
      return false;
    }
    engine_.LoadScene(w[1]);
    // Waits until the engine reports the scene active and loaded, so the next line finds its
    // objects.
    return UntilScene(w[1], 10 * ScriptTime::kFramesPerSecond, error);
  }
  if (command == "focus") {
    // The window losing or getting back the focus, as a player switching away does.
    if (n != 2 || (w[1] != "lost" && w[1] != "gained")) return usage("focus lost|gained");
    // The runner does not restore the focus at the end of the line: a script that sends `focus
    // lost` needs its own `focus gained`.
    Application::SetForeground(w[1] == "gained");
    Frames(1);
    return true;
  }
  if (command == "wheel") {
    float steps = 0;
    if (n != 2 || !ParseFloat(w[1], steps)) return usage("wheel STEPS");
    Input::AddMouseWheel(steps);  // up is positive
    Frames(1);
    return true;
  }
  if (command == "click") return n == 2 ? Click(w[1], error) : usage("click PATH");
  if (command == "key") return n == 2 ? Key(w[1], error) : usage("key NAME");
  if (command == "set-pref") return n == 4 ? SetPref(w, error) : usage("set-pref int|float KEY VALUE");
  if (command == "expect-pref") {
    return n == 4 || n == 5 ? ExpectPref(w, error) : usage("expect-pref int|float KEY VALUE [TOLERANCE]");
  }
  if (command == "expect-scene") {
    if (n != 2) return usage("expect-scene NAME");
    if (engine_.activeSceneName() == w[1]) return true;
    error = "expected scene " + Quoted(w[1]) + ", found " + Quoted(engine_.activeSceneName());
    return false;
  }
  if (command == "expect-active") return n == 2 ? ExpectActive(w[1], true, error) : usage("expect-active PATH");
  if (command == "expect-inactive") return n == 2 ? ExpectActive(w[1], false, error) : usage("expect-inactive PATH");
  if (command == "expect-text") return n == 3 ? ExpectText(w[1], w[2], error) : usage("expect-text PATH \"TEXT\"");
  if (command == "expect-interactable") {
    return n == 2 ? ExpectInteractable(w[1], true, error) : usage("expect-interactable PATH");
  }
  if (command == "expect-not-interactable") {
    return n == 2 ? ExpectInteractable(w[1], false, error) : usage("expect-not-interactable PATH");
  }
  if (command == "expect-log") {
    if (n != 2) return usage("expect-log \"TEXT\"");
    // Every log holds the empty text: such a line would hold whatever happened.
    if (w[1].empty()) {
      error = "expected a text to look for in the log, found \"\"";
      return false;
    }
    if (Log::Contains(w[1])) return true;
    error = "expected a log line containing " + Quoted(w[1]) + ", found none";
    return false;
  }
  if (command == "screenshot") return n == 2 ? Screenshot(w[1], error) : usage("screenshot FILE.png");
  if (command == "expect-color")
    return n == 3 ? ExpectColor(w[1], w[2], error) : usage("expect-color PATH \"#RRGGBB[AA]\"");
  // Registered commands are looked up last, so a built-in command wins when both share a name.
  if (const ScenarioCommands::Handler* handler = ScenarioCommands::Instance().Find(command)) {
    ScenarioContext context;
    // The command word is left out: the handler finds its first argument at index 0.
    const std::vector<std::string> args(w.begin() + 1, w.end());
    const bool held = (*handler)(args, context);
    // The handler runs once, and only then do the frames it asked for. `until` is tested before
    // each frame: with framesToRun at 60 and `until` true after 10 frames, 10 are run. `held` is
    // already settled, so neither `until` nor reaching the limit changes the result.
    for (int i = 0; i < context.framesToRun && !(context.until && context.until()) && Stopped() == nullptr; ++i) {
      hooks_.frame();
    }
    if (!held) error = context.error.empty() ? "expected " + command + " to hold, found it did not" : context.error;
    return held;
  }
  error = "expected a known command, found " + Quoted(command);
  return false;
}

// Tests first and steps afterwards, so a scene that is already there passes without running a
// frame. With a limit of 300 the test is made after 0, 1 and so on up to 300 frames.
bool ScenarioRunner::UntilScene(const std::string& name, int limit, std::string& error) {
  for (int i = 0; i <= limit && Stopped() == nullptr; ++i) {
    // Both conditions matter: when the active scene is being loaded again, its name alone would
    // match before the load is done.
    if (engine_.activeSceneName() == name && !engine_.IsLoading()) return true;
    hooks_.frame();
  }
  char limitText[32];
  // Turns the frame limit back into seconds for the message; the limit of `goto-scene` prints as
  // 10.
  std::snprintf(limitText, sizeof limitText, "%g", static_cast<double>(limit) / ScriptTime::kFramesPerSecond);
  error = "expected scene " + Quoted(name) + " within " + limitText + " s, found " + Quoted(engine_.activeSceneName());
  if (!engine_.lastLoadError().empty()) error += " (last load error: " + engine_.lastLoadError() + ")";
  return false;
}

// Plays the click as mouse input at the centre of the object's rectangle; the object itself is
// never called. The pointer is left there afterwards.
bool ScenarioRunner::Click(const std::string& path, std::string& error) {
  GameObject* object = FindPath(engine_, path);
  if (object == nullptr) {
    error = "expected an object at " + Quoted(path) + ", found none";
    return false;
  }
  if (!object->activeInHierarchy()) {
    error = "expected " + Quoted(path) + " to be active to click it, found it inactive";
    return false;
  }
  // The rectangle is worked out before any frame runs. `object` must not be used after that, since
  // the click may load another scene and destroy it.
  const Rect r = UiLayout::WorldRect(*object);
  Input::SetPointer(r.Center());
  Input::SetMouseButton(0, true);
  // Press and release need a frame each, or the game would never see the button down. The third
  // frame gives whatever the click set off time to show before the next line checks it.
  hooks_.frame();
  Input::SetMouseButton(0, false);
  hooks_.frame();
  hooks_.frame();
  return true;
}

// Holds the key down for exactly one frame, then runs one more with it released, so the game sees
// both changes.
bool ScenarioRunner::Key(const std::string& name, std::string& error) {
  const KeyCode key = KeyCodeFromName(name);
  if (key == KeyCode::None) {
    error = "expected a key name, found " + Quoted(name);
    return false;
  }
  Input::SetKey(key, true);
  hooks_.frame();
  Input::SetKey(key, false);
  hooks_.frame();
  return true;
}

// Execute has checked that there are four words: the kind in w[1], the key in w[2] and the value
// in w[3]. The value is parsed before the store is touched, so a bad line leaves the old value in
// place.
bool ScenarioRunner::SetPref(const std::vector<std::string>& w, std::string& error) {
  PreferenceStore& store = PreferenceStore::Active();
  if (w[1] == "int") {
    int value = 0;
    if (!ParseInt(w[3], value)) {
      error = "expected a whole number from -2147483648 to 2147483647, found " + Quoted(w[3]);
      return false;
    }
    store.SetInt(w[2], value);
    return true;
  }
  float value = 0;
  // Any kind other than int ends up here, so a misspelt kind gets the same message as a bad float.
  if (w[1] != "float" || !ParseFloat(w[3], value)) {
    error = "expected int|float KEY VALUE, found " + Quoted(w[1]) + " " + Quoted(w[3]);
    return false;
  }
  store.SetFloat(w[2], value);
  return true;
}

// Checks the stored kind before the value, so an int and a float under the same key are not taken
// for each other. The fifth word, the tolerance, is optional and counts as 0 when absent.
bool ScenarioRunner::ExpectPref(const std::vector<std::string>& w, std::string& error) {
  const PreferenceStore& store = PreferenceStore::Active();
  float tolerance = 0;
  if (w.size() == 5 && !ParseFloat(w[4], tolerance)) {
    error = "expected a tolerance number, found " + Quoted(w[4]);
    return false;
  }
  const std::string& key = w[2];
  const bool stored = store.HasKey(key);
  // A key that is not stored reads as 0, so expecting 0 holds for it. When another value was
  // expected, this note tells a missing key from a stored 0.
  const std::string found = stored ? "" : " (not stored)";
  if (w[1] == "int") {
    int wanted = 0;
    if (!ParseInt(w[3], wanted)) {
      error = "expected a whole number from -2147483648 to 2147483647, found " + Quoted(w[3]);
      return false;
    }
    // A float under the key reads as the default; that must not pass for the int asked about.
    if (stored && StoredAsFloat(store, key)) {
      error = "expected " + key + " = " + w[3] + " as an int, found it stored as a float, " +
              FloatText(store.GetFloat(key));
      return false;
    }
    const int actual = store.GetInt(key, 0);
    // In 64 bits: the difference of two ints can pass the int range.
    const long long difference = std::llabs(static_cast<long long>(actual) - wanted);
    // The tolerance may be a fraction: with 10 wanted and 2.5 allowed, 12 passes and 13 fails.
    if (static_cast<double>(difference) <= tolerance) return true;
    error = "expected " + key + " = " + w[3] + ", found " + std::to_string(actual) + found;
    return false;
  }
  float wanted = 0;
  if (w[1] != "float" || !ParseFloat(w[3], wanted)) {
    error = "expected int|float KEY VALUE, found " + Quoted(w[1]) + " " + Quoted(w[3]);
    return false;
  }
  // The `stored` test comes first because StoredAsFloat is false for a missing key too, which
  // would then be reported as an int.
  if (stored && !StoredAsFloat(store, key)) {
    error = "expected " + key + " = " + w[3] + " as a float, found it stored as an int, " +
            std::to_string(store.GetInt(key));
    return false;
  }
  const float actual = store.GetFloat(key, 0.0f);
  // The small slack absorbs rounding when no tolerance is given: for 0.5, a stored 0.500005 passes
  // and 0.5001 fails. It is absolute, so near 1000, where neighbouring floats are about 0.00006
  // apart, only the same float passes.
  if (std::fabs(actual - wanted) <= tolerance + 1e-5f) return true;
  error = "expected " + key + " = " + w[3] + ", found " + FloatText(actual) + found;
  return false;
}

// Judges the object together with its parents. The object must exist for both commands: a wrong
// path fails `expect-inactive` instead of passing as inactive.
bool ScenarioRunner::ExpectActive(const std::string& path, bool wanted, std::string& error) {
  GameObject* object = FindPath(engine_, path);
  if (object == nullptr) {
    error = "expected an object at " + Quoted(path) + ", found none";
    return false;
  }
  if (object->activeInHierarchy() == wanted) return true;
  error = "expected " + Quoted(path) + (wanted ? " active" : " inactive") + ", found it " +
          (wanted ? "inactive" : "active");
  return false;
}

// The whole text must match, including case and spaces. Script words cannot hold a double quote,
// so a label containing one cannot be matched here.
bool ScenarioRunner::ExpectText(const std::string& path, const std::string& text, std::string& error) {
  GameObject* object = FindPath(engine_, path);
  const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
  if (label == nullptr) {
    error = "expected a text label at " + Quoted(path) + ", found " + (object ? "an object without one" : "none");
    return false;
  }
  if (label->text == text) return true;
  error = "expected text " + Quoted(text) + ", found " + Quoted(label->text);
  return false;
}

// As with ExpectActive, a missing object or control fails both forms, so `expect-not-interactable`
// cannot pass on a wrong path.
bool ScenarioRunner::ExpectInteractable(const std::string& path, bool wanted, std::string& error) {
  GameObject* object = FindPath(engine_, path);
  const Selectable* s = object != nullptr ? object->GetComponent<Selectable>() : nullptr;
  if (s == nullptr) {
    error = "expected a button or slider at " + Quoted(path) + ", found " + (object ? "an object without one" : "none");
    return false;
  }
  if (s->interactable() == wanted) return true;
  error = "expected " + Quoted(path) + (wanted ? " pressable" : " not pressable") + ", found it " +
          (wanted ? "not pressable" : "pressable");
  return false;
}

// Compares the colour set on the component, not the pixels on the screen, so tinting or blending
// during drawing plays no part.
bool ScenarioRunner::ExpectColor(const std::string& path, const std::string& hex, std::string& error) {
  unsigned char want[4];
  if (!ParseHexColor(hex, want)) {
    error = "expected a colour as #RRGGBB or #RRGGBBAA, found " + Quoted(hex);
    return false;
  }
  GameObject* object = FindPath(engine_, path);
  const Graphic* graphic = object != nullptr ? object->GetComponent<Graphic>() : nullptr;
  if (graphic == nullptr) {
    error = "expected an image or label at " + Quoted(path) + ", found " + (object ? "an object without one" : "none");
    return false;
  }
  const Color c = graphic->color;
  const float have[4] = {c.r, c.g, c.b, c.a};
  char found[16];
  std::snprintf(found, sizeof found, "#%02X%02X%02X%02X", static_cast<unsigned>(std::lround(have[0] * 255)),
                static_cast<unsigned>(std::lround(have[1] * 255)), static_cast<unsigned>(std::lround(have[2] * 255)),
                static_cast<unsigned>(std::lround(have[3] * 255)));
  for (int i = 0; i < 4; ++i) {
    // Allows one and a half steps of 255 for rounding. A channel of 0.5 is 127.5, so 80 (128) and
    // 7E (126) both pass, while 7D (125) is 2.5 away and fails.
    if (std::fabs(have[i] * 255.0f - static_cast<float>(want[i])) > 1.5f) {
      error = "expected colour " + hex + " at " + Quoted(path) + ", found " + found;
      return false;
    }
  }
  return true;
}

bool ScenarioRunner::Screenshot(const std::string& file, std::string& error) {
  if (!IsShotName(file)) {
    std::string shown;
    // Control characters become "?" and the name is cut at 120 bytes, which keeps the failure
    // message short and on one line.
    for (const char c : file.substr(0, 120)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    error = "expected a FILE.png name inside the shots folder (relative, without \"..\"), found " + Quoted(shown);
    return false;
  }
  if (!hooks_.screenshot) {
    error = "expected screenshots to be available, found no renderer";
    return false;
  }
  std::filesystem::path target(file);
  // Without a shots folder the name is taken relative to the working directory.
  if (!hooks_.shotsDir.empty()) target = std::filesystem::path(hooks_.shotsDir) / target;
  std::error_code ec;
  // The error code form does not throw. A folder that cannot be made is not reported here but left
  // to the save below.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string why;
  if (hooks_.screenshot(target.string(), why)) return true;
  error = "expected a screenshot in " + Quoted(target.string()) + ", found: " + why;
  return false;
}

}  // namespace rl
