#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace modeltest {

// One damaged copy of a generated model: which file, how, and the new bytes.
struct ModelMutation {
  std::string file;  // "models/soldier.glb"
  std::string kind;  // flip, truncate, number, retype, delete, grow, bin, header
  std::string place;
  std::vector<std::uint8_t> bytes;
};

// Damages the generated .glb files one at a time, the same way for the same seed.
class ModelMutator {
 public:
  static constexpr const char* kKinds[] = {"flip", "truncate", "number", "retype", "delete", "grow", "bin", "header"};

  explicit ModelMutator(const std::filesystem::path& assetDir);

  const std::vector<std::string>& files() const { return files_; }
  // The case's damage: its kind is kKinds[index % 8], the file and place drawn from `rng`.
  ModelMutation Make(std::size_t index, std::mt19937& rng) const;

 private:
  std::vector<std::string> files_;
  std::vector<std::vector<std::uint8_t>> bytes_;
};

}  // namespace modeltest
