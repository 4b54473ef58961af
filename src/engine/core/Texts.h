#pragma once

// Sentences the game shows to players, by key, from the content folder's
// texts.json (one flat object of texts), so that a translation is a file.
// The English text stays at the call: it is what a key missing from the file
// shows, and what a run with no file shows.
//
//   rl::Texts::Get("hud.noGrenades", "No grenades")
//   rl::Texts::Format("toast.cash", "+{amount} cash", {{"amount", std::to_string(30)}})
//
// Read once at start-up; lookups then only read.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rl {

class Texts {
 public:
  using Values = std::initializer_list<std::pair<std::string_view, std::string>>;

  // Replaces the texts with the file's. A file that cannot be read or parsed
  // leaves the English texts and says why; a value that is not a text is named
  // and skipped, the others are kept.
  static bool Load(const std::string& path, std::string& error);
  static bool LoadFromText(std::string_view json, const std::string& where, std::string& error);
  static void Clear();

  static std::string Get(std::string_view key, std::string_view english);
  // Get with each {name} of `values` filled in; a {name} that is not given stays as written.
  static std::string Format(std::string_view key, std::string_view english, Values values);
  static std::string Fill(std::string_view pattern, Values values);
  // What the loaded file holds, for the check that it covers the game and holds nothing stale.
  static bool Has(std::string_view key);
  static std::vector<std::string> Keys();
};

}  // namespace rl
