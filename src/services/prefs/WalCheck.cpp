#include "services/prefs/WalCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rl {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // low bit set: checksums over big-endian words
constexpr std::uint32_t kFormat = 3007000;
// The store checkpoints long before its log reaches this; a bigger file is read only this far.
constexpr std::size_t kMostRead = std::size_t{64} << 20;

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

// Commit frames from `at` on that carry the given salts: later writes of this
// log that SQLite will drop. None means the log only ends in a torn write.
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

// The whole of a regular file, at most kMostRead bytes; empty when it is not one.
Bytes ReadRegularFile(const std::string& path) {
  Bytes bytes;
  // O_NONBLOCK: a named pipe put in the log's place must not stop the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size), kMostRead));
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
  return bytes;
}

void PutLittle(unsigned char* out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t GetLittle(const unsigned char* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{in[i]} << (8 * i);
  return value;
}

constexpr std::uint32_t kRecordMagic = 0x524c5731;  // "RLW1"

std::uint32_t Fnv(const unsigned char* in, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ in[i]) * 16777619u;
  return hash;
}

}  // namespace

WalCheck WalCheck::Inspect(const std::string& walPath, int pageSize) {
  WalCheck check;
  const Bytes b = ReadRegularFile(walPath);
  if (b.empty()) return check;
  check.present = true;
  if (b.size() < kHeaderSize) {
    check.damaged = true;
    check.why = "its header is cut short";
    return check;
  }
  const std::uint32_t magic = BigEndian(b, 0);
  Checksum sum{(magic & 1) != 0};
  sum.Add(b, 0, 24);
  const std::uint32_t logPage = BigEndian(b, 8);
  if ((magic & ~1u) != kMagic || BigEndian(b, 4) != kFormat || !ValidPageSize(logPage) || !sum.Matches(b, 24)) {
    // SQLite ignores the whole log. Only a log with frames in it held anything.
    check.damaged = b.size() >= kHeaderSize + kFrameHeaderSize + static_cast<std::size_t>(pageSize);
    check.why = "its header is unreadable";
    return check;
  }
  check.headerValid = true;
  check.salt1 = BigEndian(b, 16);
  check.salt2 = BigEndian(b, 20);
  const std::size_t frameSize = kFrameHeaderSize + logPage;
  std::size_t at = kHeaderSize;
  std::uint32_t frame = 0;
  for (; at + frameSize <= b.size(); at += frameSize) {
    if (BigEndian(b, at + 8) != check.salt1 || BigEndian(b, at + 12) != check.salt2) return check;  // an earlier log
    sum.Add(b, at, 8);
    sum.Add(b, at + kFrameHeaderSize, logPage);
    if (!sum.Matches(b, at + 16)) {
      check.why = "a frame does not match its checksum";
      break;
    }
    ++frame;
    if (BigEndian(b, at + 4) != 0) {
      check.frames = frame;
      ++check.commits;
    }
  }
  if (at == b.size()) return check;
  if (check.why.empty()) check.why = "it is cut short";
  // A kill between the writes of a frame, or of a transaction's frames, leaves
  // a tail that SQLite drops; that write never returned. Only commits of this
  // log past the stop point mean that acknowledged writes are dropped.
  check.damaged = CountCommits(b, at + frameSize, frameSize, check.salt1, check.salt2) > 0;
  return check;
}

void LogRecord::Encode(unsigned char (&out)[kSize]) const {
  PutLittle(out, kRecordMagic, 4);
  PutLittle(out + 4, static_cast<std::uint32_t>(state), 4);
  PutLittle(out + 8, salt1, 4);
  PutLittle(out + 12, salt2, 4);
  PutLittle(out + 16, frames, 4);
  PutLittle(out + 20, commits, 4);
  PutLittle(out + 24, mainInode, 8);
  PutLittle(out + 32, mainSize, 8);
  PutLittle(out + 40, static_cast<std::uint64_t>(mainModifiedNs), 8);
  PutLittle(out + 48, sequence, 4);
  PutLittle(out + 52, Fnv(out, 52), 4);
}

LogRecord LogRecord::Decode(const unsigned char* in, std::size_t size) {
  LogRecord record;
  if (size < kSize || GetLittle(in, 4) != kRecordMagic || GetLittle(in + 52, 4) != Fnv(in, 52)) return record;
  const auto state = static_cast<std::uint32_t>(GetLittle(in + 4, 4));
  if (state > static_cast<std::uint32_t>(State::Backfilled)) return record;
  record.state = static_cast<State>(state);
  record.salt1 = static_cast<std::uint32_t>(GetLittle(in + 8, 4));
  record.salt2 = static_cast<std::uint32_t>(GetLittle(in + 12, 4));
  record.frames = static_cast<std::uint32_t>(GetLittle(in + 16, 4));
  record.commits = static_cast<std::uint32_t>(GetLittle(in + 20, 4));
  record.mainInode = GetLittle(in + 24, 8);
  record.mainSize = GetLittle(in + 32, 8);
  record.mainModifiedNs = static_cast<std::int64_t>(GetLittle(in + 40, 8));
  record.sequence = static_cast<std::uint32_t>(GetLittle(in + 48, 4));
  return record;
}

LogRecord LogRecord::Newest(const unsigned char* in, std::size_t size) {
  const LogRecord first = Decode(in, size);
  const LogRecord second = size >= kFileSize ? Decode(in + kSize, size - kSize) : LogRecord{};
  if (first.state == State::Unknown) return second;
  if (second.state == State::Unknown) return first;
  // The sequence wraps: the newer one is at most half the range ahead.
  return static_cast<std::int32_t>(second.sequence - first.sequence) > 0 ? second : first;
}

bool LogRecord::TakeMainFile(const std::string& mainPath) {
  struct stat info {};
  if (::stat(mainPath.c_str(), &info) != 0) return false;
  mainInode = info.st_ino;
  mainSize = static_cast<std::uint64_t>(info.st_size);
  mainModifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return true;
}

}  // namespace rl
