#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

// Scenario-script commands beyond the runner's own (the kit commands add aim,
// fire, kill...; the ad network's adds "ad"). The runner looks here for any
// command it does not know itself.
//
// A handler gets the words after the command (quoted texts as one word,
// without quotes) and returns true when the line held; on false it fills
// `error` with "expected ..., found ...". A handler that needs frames to pass
// sets `framesToRun` and the runner steps that many frames before the next line;
// with `until` set it stops as soon as that says the wait is over.
struct ScenarioContext {
  int framesToRun = 0;
  std::function<bool()> until;
  std::string error;
};

class ScenarioCommands {
 public:
  using Handler = std::function<bool(const std::vector<std::string>& args, ScenarioContext& context)>;

  static ScenarioCommands& Instance() {
    static ScenarioCommands commands;
    return commands;
  }
  void Add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
  const Handler* Find(std::string_view name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace rl
