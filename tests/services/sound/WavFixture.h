#pragma once

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rl::testing {

inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit mono PCM file image with a quiet tone, the shape the game's sounds have.
inline std::string WavBytes(float seconds, int sampleRate = 22050) {
  const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
  std::string out = "RIFF";
  PutLe(out, 36 + frames * 2, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double sample = 2000.0 * std::sin(static_cast<double>(i) * 0.05);
    PutLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(sample)) & 0xFFFF, 2);
  }
  return out;
}

// A fresh asset folder under the system temp folder, removed with everything in it.
class ClipDir {
 public:
  ClipDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("ridgeline-sound-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ClipDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ClipDir(const ClipDir&) = delete;
  ClipDir& operator=(const ClipDir&) = delete;

  std::string Path() const { return path_.string(); }

  // Writes <dir>/<name>.wav, as the asset catalog lays sounds out.
  void Add(const std::string& name, float seconds) const { Write(name, WavBytes(seconds)); }
  void Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / (name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace rl::testing
