#include "services/prefs/WalCheck.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace rl {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // low bit set: checksums over big-endian words
constexpr std::uint32_t kFormat = 3007000;

using Bytes = std::vector<unsigned char>;

std::uint32_t BigEndian(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

std::uint32_t LittleEndian(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at + 3]} << 24 | std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 1]} << 8 | b[at];
}

// SQLite's running log checksum over `length` bytes (a multiple of 8) from `at`.
struct Checksum {
  bool bigEndianWords;
  std::uint32_t s1 = 0;
  std::uint32_t s2 = 0;

  void Add(const Bytes& b, std::size_t at, std::size_t length) {
    for (std::size_t i = at; i < at + length; i += 8) {
      s1 += (bigEndianWords ? BigEndian(b, i) : LittleEndian(b, i)) + s2;
      s2 += (bigEndianWords ? BigEndian(b, i + 4) : LittleEndian(b, i + 4)) + s1;
    }
  }
  bool Matches(const Bytes& b, std::size_t at) const { return BigEndian(b, at) == s1 && BigEndian(b, at + 4) == s2; }
};

bool ValidPageSize(std::uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Commit frames from `at` on that carry the given salts: what SQLite will drop.
int CountCommits(const Bytes& b, std::size_t at, std::size_t frameSize, std::uint32_t salt1, std::uint32_t salt2) {
  int commits = 0;
  // Bounds on page numbers and sizes keep random bytes from counting as commits.
  constexpr std::uint32_t kPlausible = 1u << 24;
  for (; at + kFrameHeaderSize <= b.size(); at += frameSize) {
    const std::uint32_t page = BigEndian(b, at);
    const std::uint32_t commitSize = BigEndian(b, at + 4);
    if (BigEndian(b, at + 8) != salt1 || BigEndian(b, at + 12) != salt2 || page == 0 || page >= kPlausible) break;
    if (commitSize != 0 && commitSize < kPlausible) ++commits;
  }
  return commits;
}

WalCheck Damaged(std::string why, int lost) {
  return {true, std::move(why), lost};
}

}  // namespace

WalCheck WalCheck::Inspect(const std::string& walPath, int pageSize) {
  std::ifstream in(walPath, std::ios::binary);
  if (!in) return {};
  const Bytes b{std::istreambuf_iterator<char>(in), {}};
  if (b.empty()) return {};
  if (b.size() < kHeaderSize) return Damaged("its header is cut short", 0);
  const std::uint32_t magic = BigEndian(b, 0);
  Checksum sum{(magic & 1) != 0};
  sum.Add(b, 0, 24);
  const std::uint32_t logPage = BigEndian(b, 8);
  if ((magic & ~1u) != kMagic || BigEndian(b, 4) != kFormat || !ValidPageSize(logPage) || !sum.Matches(b, 24)) {
    // Every frame is lost; count the commits among frames that agree with the first one.
    const std::size_t frameSize = kFrameHeaderSize + static_cast<std::size_t>(pageSize);
    const int lost =
        b.size() >= kHeaderSize + kFrameHeaderSize
            ? CountCommits(b, kHeaderSize, frameSize, BigEndian(b, kHeaderSize + 8), BigEndian(b, kHeaderSize + 12))
            : 0;
    return Damaged("its header is unreadable", lost);
  }
  const std::uint32_t salt1 = BigEndian(b, 16);
  const std::uint32_t salt2 = BigEndian(b, 20);
  const std::size_t frameSize = kFrameHeaderSize + logPage;
  std::size_t at = kHeaderSize;
  for (; at + frameSize <= b.size(); at += frameSize) {
    if (BigEndian(b, at + 8) != salt1 || BigEndian(b, at + 12) != salt2) return {};  // an earlier log's frames
    sum.Add(b, at, 8);
    sum.Add(b, at + kFrameHeaderSize, logPage);
    if (!sum.Matches(b, at + 16))
      return Damaged("a frame does not match its checksum", CountCommits(b, at, frameSize, salt1, salt2));
  }
  if (at == b.size()) return {};
  // A frame cut short. A kill between the two writes of a frame leaves one too,
  // but only for a write that had not returned; either way, say it.
  return Damaged("it is cut short", CountCommits(b, at, frameSize, salt1, salt2));
}

}  // namespace rl
