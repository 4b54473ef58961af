#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace rl {

// The format and sample data size of a RIFF/WAVE file, read without decoding samples.
struct WavHeader {
  int formatCode = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  std::uint64_t dataBytes = 0;

  float LengthSeconds() const;

  // On failure returns nothing and says why in `error`.
  // `fileBytes`: the whole file's size, when `in` holds only its start.
  static std::optional<WavHeader> Read(std::istream& in, std::string& error,
                                       std::optional<std::uint64_t> fileBytes = std::nullopt);
  static std::optional<WavHeader> ReadFile(const std::string& path, std::string& error);
};

}  // namespace rl
