/*
 * Walks the chunks of a RIFF/WAVE stream until it knows both the sample format and the size of the
 * sample data. ReadFile loads the head of a file and hands it to Read with the size of the whole;
 * Read checks the opening twelve bytes, then goes from chunk header to chunk header, giving "fmt "
 * to ReadFmtChunk and measuring "data" itself. The stream position is the state these steps share,
 * so a helper must leave it where the next one expects it. A step that fails writes its reason to
 * `error` and Read returns nothing.
 */
#include "services/sound/WavHeader.h"

#include "engine/core/ContentFiles.h"

#include <array>
#include <cstring>
#include <sstream>

namespace rl {
namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;
// ParseFmt reads up to byte 15, so a shorter chunk cannot hold its fields.
constexpr std::uint32_t kMinFmtBytes = 16;

// Assembled byte by byte, so the host's byte order does not matter: 44 AC 00 00 in hex gives
// 44100. Widening before the shift keeps a high top byte out of the sign bit of an int.
std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

int Le16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}

bool IsTag(const unsigned char* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

// Bytes from the current position to the end; the stream is left where it was.
std::uint64_t RemainingBytes(std::istream& in, std::optional<std::uint64_t> fileBytes) {
  const std::streampos here = in.tellg();
  if (here < 0) return 0;
  // A given size wins over the stream's own end: at position 44 of a 1,000,000-byte file this is
  // 999,956, even if `in` holds only the first 65,536 bytes.
  if (fileBytes) return *fileBytes > static_cast<std::uint64_t>(here) ? *fileBytes - here : 0;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(here);
  if (end < here) return 0;
  return static_cast<std::uint64_t>(end - here);
}

bool ParseFmt(const unsigned char* p, WavHeader& header, std::string& error) {
  header.formatCode = Le16(p);
  header.channels = Le16(p + 2);
  // Clearing the top bit keeps the rate from turning negative as an int; 0x80000000 becomes 0 and
  // is refused below.
  header.sampleRate = static_cast<int>(Le32(p + 4) & 0x7FFFFFFF);
  header.blockAlign = Le16(p + 12);
  header.bitsPerSample = Le16(p + 14);
  if (header.formatCode != kPcm && header.formatCode != kFloat && header.formatCode != kExtensible) {
    error = "unsupported sample format " + std::to_string(header.formatCode);
    return false;
  }
  if (header.channels < 1 || header.sampleRate < 1) {
    error = "no channels or no sample rate";
    return false;
  }
  const int bits = header.bitsPerSample;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    error = "unsupported sample size of " + std::to_string(bits) + " bits";
    return false;
  }
  // Two channels of 16 bits must give 4 bytes per frame. A header that passes has a block size of
  // at least 1.
  if (header.blockAlign != header.channels * bits / 8) {
    error = "block size does not match channels and sample size";
    return false;
  }
  return true;
}

bool ReadFmtChunk(std::istream& in, std::uint32_t size, WavHeader& header, std::string& error) {
  if (size < kMinFmtBytes) {
    error = "format chunk too short";
    return false;
  }
  std::array<unsigned char, kMinFmtBytes> fmt{};
  if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) {
    error = "file ends inside the format chunk";
    return false;
  }
  if (!ParseFmt(fmt.data(), header, error)) return false;
  // Skips whatever follows the sixteen bytes read, 24 more for a chunk of 40, so the stream stands
  // at the chunk's end.
  in.seekg(size - kMinFmtBytes, std::ios::cur);
  return true;
}

bool ReadRiffHeader(std::istream& in, std::string& error) {
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || !IsTag(riff.data(), "RIFF") ||
      !IsTag(riff.data() + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  return true;
}

}  // namespace

float WavHeader::LengthSeconds() const {
  // A header that was never filled in has zeros here and would divide by zero.
  if (sampleRate <= 0 || blockAlign <= 0) return 0.0f;
  const std::uint64_t frames = dataBytes / static_cast<std::uint64_t>(blockAlign);
  return static_cast<float>(static_cast<double>(frames) / sampleRate);
}

std::optional<WavHeader> WavHeader::Read(std::istream& in, std::string& error, std::optional<std::uint64_t> fileBytes) {
  if (!ReadRiffHeader(in, error)) return std::nullopt;
  WavHeader header;
  bool haveFmt = false;
  bool haveData = false;
  std::array<unsigned char, 8> chunk{};
  // The two chunks may come in either order. A short read or a failed seek also ends the loop, and
  // the checks after it name what was not found.
  while (!(haveFmt && haveData) && in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
    const std::uint32_t size = Le32(chunk.data() + 4);
    const std::uint64_t left = RemainingBytes(in, fileBytes);
    if (IsTag(chunk.data(), "fmt ")) {
      if (!ReadFmtChunk(in, size, header, error)) return std::nullopt;
      haveFmt = true;
    } else if (IsTag(chunk.data(), "data")) {
      // Files written while streaming often declare more data than they hold.
      header.dataBytes = size < left ? size : left;
      haveData = true;
      in.seekg(static_cast<std::streamoff>(header.dataBytes), std::ios::cur);
    } else if (size > left) {
      // A chunk that claims more than is left cannot be stepped over, so the walk ends with what
      // it has.
      break;
    } else {
      in.seekg(static_cast<std::streamoff>(size), std::ios::cur);
    }
    if (size % 2 == 1) in.seekg(1, std::ios::cur);  // chunks are padded to even sizes
  }
  if (!haveFmt)
    error = "no format chunk";
  else if (!haveData)
    error = "no sample data";
  if (!haveFmt || !haveData) return std::nullopt;
  return header;
}

std::optional<WavHeader> WavHeader::ReadFile(const std::string& path, std::string& error) {
  // Through the game's file reader, which also reaches into a phone's app package: only the
  // start, where the chunks before the samples are, and the size of the whole.
  constexpr std::size_t kHeadBytes = std::size_t{64} * 1024;
  std::string head;
  const std::optional<std::uint64_t> size = ContentFiles::SizeOf(path);
  if (!size || !ContentFiles::Read(path, head, kHeadBytes)) {
    error = ContentFiles::Exists(path) ? "cannot open file" : "no such file";
    return std::nullopt;
  }
  std::istringstream in(head);
  // Without the whole size, a data chunk running past the head would be measured as if the file
  // ended there.
  return Read(in, error, size);
}

}  // namespace rl
