#pragma once

#include <string>

namespace rl {

// Reads a store's write-ahead log ("<path>-wal") the way SQLite will, to tell
// a damaged log from a healthy one before SQLite silently drops what it cannot
// read. After a kill the log holds the latest writes; a log cut short or with
// broken frames means some of them are gone.
//
// Frames past the last good one that carry the salts of an earlier log are
// normal (SQLite reuses the file) and are not damage.
struct WalCheck {
  bool damaged = false;
  std::string why;      // what is wrong, for the notice
  int lostCommits = 0;  // committed writes past the damage; 0 when not countable

  // `pageSize` is the store's page size, used when the log's own header is unreadable.
  static WalCheck Inspect(const std::string& walPath, int pageSize);
};

}  // namespace rl
