#pragma once

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace contenttest {

// One damaged copy of a content file: which file, how it was damaged, the new text.
struct Mutation {
  std::string file;  // relative to the content folder, "scenes/Menu.json"
  std::string kind;  // truncate, retype, delete, duplicate, nest, lengthen
  std::string place;
  std::string text;
};

// Damages the shipped content file by file, the same way for the same seed.
class ContentMutator {
 public:
  static constexpr const char* kKinds[] = {"truncate", "retype", "delete", "duplicate", "nest", "lengthen"};

  explicit ContentMutator(const std::filesystem::path& contentDir);

  const std::vector<std::string>& files() const { return files_; }
  const std::string& Original(const std::string& file) const { return texts_.at(file); }
  // The case's damage: its kind is kKinds[index % 6], the file and place drawn from `rng`.
  Mutation Make(std::size_t index, std::mt19937& rng) const;

 private:
  std::vector<std::string> files_;
  std::map<std::string, std::string> texts_;
  std::vector<std::string> componentEntries_;  // every component entry of the content, as text
};

}  // namespace contenttest
