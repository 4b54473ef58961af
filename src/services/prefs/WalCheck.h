#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rl {

// Reads a store's write-ahead log ("<path>-wal") the way SQLite will, before
// SQLite opens it and silently drops what it cannot read: how many frames and
// commits it will replay, and whether anything after them still looks like
// this log (damage) or is only the torn tail of a write cut off by a kill.
//
// Frames past the last good one that carry the salts of an earlier log are
// normal (SQLite reuses the file) and are not damage.
struct WalCheck {
  bool present = false;      // a log file with bytes in it
  bool headerValid = false;  // its header is SQLite's and passes its checksum
  std::uint32_t salt1 = 0;
  std::uint32_t salt2 = 0;
  std::uint32_t frames = 0;   // frames up to the last commit SQLite replays
  std::uint32_t commits = 0;  // commits SQLite replays
  bool damaged = false;       // more than a torn tail: later frames of this log are dropped too
  std::string why;            // what is wrong, for the notice

  // `pageSize` is the store's page size, used when the log's own header is unreadable.
  static WalCheck Inspect(const std::string& walPath, int pageSize);
};

// What the game last knew of the log, kept in the store's lock file and
// rewritten after every commit: after a kill it says how many acknowledged
// commits the log must still hold, so that a log cut short, emptied or
// replaced is told from the torn tail of a write that never returned.
struct LogRecord {
  enum class State : std::uint32_t {
    Unknown = 0,        // no record (an older game, or none written yet)
    Logging = 1,        // the log holds `commits` acknowledged commits in `frames` frames
    Checkpointing = 2,  // as Logging, while those frames are being copied into the main file
    Backfilled = 3,     // the main file alone holds every acknowledged commit
  };
  State state = State::Unknown;
  std::uint32_t salt1 = 0;
  std::uint32_t salt2 = 0;
  std::uint32_t frames = 0;
  std::uint32_t commits = 0;
  // The main file the record goes with; a file changed behind the game's back
  // (an older game's checkpoint, a restored copy) makes the record stale.
  std::uint64_t mainInode = 0;
  std::uint64_t mainSize = 0;
  std::int64_t mainModifiedNs = 0;
  std::uint32_t sequence = 0;  // which of the two copies is newer

  // The lock file holds two copies, written in turn: a kill while one is
  // written leaves the other, which is then the right one (the commit whose
  // record was being written had not returned).
  static constexpr std::size_t kSize = 56;
  static constexpr std::size_t kFileSize = 2 * kSize;
  void Encode(unsigned char (&out)[kSize]) const;
  // Unknown when the bytes are not a whole, intact record.
  static LogRecord Decode(const unsigned char* in, std::size_t size);
  // The newer intact one of the two copies.
  static LogRecord Newest(const unsigned char* in, std::size_t size);
  // The main file's identity, into the record; false when it cannot be read.
  bool TakeMainFile(const std::string& mainPath);
  bool SameMainFile(const LogRecord& other) const {
    return mainInode == other.mainInode && mainSize == other.mainSize && mainModifiedNs == other.mainModifiedNs;
  }
};

}  // namespace rl
