/*
 * Keeps one process-wide table of translated texts and falls back to the English given at each
 * call. Load reads the file and hands it to LoadFromText, which empties the table before it
 * parses, so a bad file leaves no old translations behind. Format is Get followed by Fill. Get
 * also writes to the table when it notes a missing key, and nothing here locks it.
 */
#include "engine/core/Texts.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFiles.h"
#include "engine/core/Log.h"
#include "engine/core/TextPosition.h"

namespace rl {
namespace {

using nlohmann::json;

struct Table {
  std::map<std::string, std::string, std::less<>> texts;
  // Keys already logged as missing; Clear empties it, so a newly loaded file gets its own reports.
  std::set<std::string, std::less<>> toldMissing;
  bool loaded = false;
};

Table& Loaded() {
  static Table table;
  return table;
}

}  // namespace

bool Texts::Load(const std::string& path, std::string& error) {
  std::string text;
  if (!ContentFiles::Read(path, text)) {
    error = path + ": cannot read the texts; showing them in English";
    return false;
  }
  return LoadFromText(text, path, error);
}

bool Texts::LoadFromText(std::string_view text, const std::string& where, std::string& error) {
  Clear();
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // The parser's byte count starts at 1, the offset at 0; a count of 0 must not be decremented,
    // being unsigned.
    error = where + ": not valid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) +
            "; showing the texts in English";
    return false;
  } catch (const json::out_of_range&) {
    error = where + ": not valid JSON (a number out of range); showing the texts in English";
    return false;
  }
  if (!doc.is_object()) {
    error = where + ": expected one JSON object of texts; showing them in English";
    return false;
  }
  Table& table = Loaded();
  error.clear();
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string()) {
      error += (error.empty() ? "" : "\n") + where + ": /" + key + ": expected a text; showing it in English";
      continue;
    }
    table.texts[key] = value.get<std::string>();
  }
  // Set even when some values were skipped, so Get logs those keys as missing. Without a loaded
  // file it stays false and Get logs nothing.
  table.loaded = true;
  return error.empty();
}

void Texts::Clear() {
  Table& table = Loaded();
  table.texts.clear();
  table.toldMissing.clear();
  table.loaded = false;
}

std::string Texts::Get(std::string_view key, std::string_view english) {
  Table& table = Loaded();
  if (auto it = table.texts.find(key); it != table.texts.end()) return it->second;
  // Once a key, so that a translator learns what the file lacks without a line every frame.
  if (table.loaded && table.toldMissing.emplace(key).second) {
    Log::Write("texts.json has no \"" + std::string(key) + "\"; showing it in English");
  }
  return std::string(english);
}

std::string Texts::Format(std::string_view key, std::string_view english, Values values) {
  return Fill(Get(key, english), values);
}

// Copies the pattern piece by piece: "+{amount} cash" with amount 30 yields "+", "30", then the
// tail " cash". Inserted values are not scanned again, so braces inside them stay as they are.
std::string Texts::Fill(std::string_view pattern, Values values) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t open = pattern.find('{', i);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) {
      out.append(pattern.substr(i));
      break;
    }
    out.append(pattern.substr(i, open - i));
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const std::string* value = nullptr;
    for (const auto& [n, v] : values) {
      // No early exit, so the last of several values with the same name wins.
      if (n == name) value = &v;
    }
    if (value != nullptr) {
      out += *value;
      i = close + 1;
    } else {
      out += '{';  // not a placeholder of this text: kept, and the scan goes on after the brace
      // Going on from the brace and not from `close` lets "{a {b}" still have its {b} filled.
      i = open + 1;
    }
  }
  return out;
}

bool Texts::Has(std::string_view key) {
  const Table& table = Loaded();
  return table.texts.find(key) != table.texts.end();
}

// Copies of the keys, in the map's sorted order.
std::vector<std::string> Texts::Keys() {
  std::vector<std::string> keys;
  for (const auto& entry : Loaded().texts) keys.push_back(entry.first);
  return keys;
}

}  // namespace rl
