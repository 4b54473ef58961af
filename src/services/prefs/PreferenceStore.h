#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace rl {

// The game's crash-safe preference store: named int and float values kept in
// one SQLite file (WAL journal).
//
// Reads come from an in-memory map filled at open; they never touch the disk.
// Every Set writes through at once, as its own transaction, so a value that was
// set is in the file the moment the call returns and survives a kill of the
// process (SIGKILL). After a power loss or an OS crash the file is still
// consistent, but the last few sets may be missing (see PreferenceStore.cpp).
//
// Int and float are kept apart: a key holds one value of one kind. Reading it
// as the other kind gives the caller's default; setting it as the other kind
// replaces it.
//
// A write that fails (disk full) is reported once on stderr; the value stays in
// memory and is written again after the next write that succeeds, or when the
// store closes. A store that cannot be written at all (read-only file or
// folder) opens on its stored values with a notice; each later set tries the
// file again. Changes still unsaved when the store closes are counted in one
// last line on stderr.
//
// Only one process may use a store file at a time (an exclusive flock on
// "<path>.lock", held for the store's lifetime). Not thread-safe: use it from
// the game thread.
//
// File layout (schema version 2, PRAGMA user_version = 2):
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
//                      kind INTEGER NOT NULL,      -- 1 = int, 2 = float
//                      value INTEGER NOT NULL,     -- int: the value itself;
//                                                  -- float: its IEEE-754 bits (0..2^32-1)
//                      checksum INTEGER NOT NULL)  -- FNV-1a of key, kind and value
//   WITHOUT ROWID;
// Floats are kept as their bit pattern so that every float (-0.0, NaN,
// infinities included) reads back bit-exact; SQLite's REAL would turn -0.0
// into 0 and NaN into NULL. A row whose checksum fails (bit rot) is reported
// and skipped, never read as another value. Version 1 (no checksum) is brought
// to version 2 at open, in one transaction.
class PreferenceStore {
 public:
  // Opens (creating if needed, parent folders too) the store file at `path`.
  // Returns nullptr with a one-line `error` when the store cannot be used, for
  // example "another Ridgeline is already using the preference store <path>".
  // A damaged file (not a database, corrupt, failing PRAGMA quick_check, or
  // not laid out as a preference store) is moved aside, with its -wal/-shm
  // files, to "<path>.damaged-YYYYmmdd-HHMMSS"; `notice` then explains that in
  // one line and the store opens empty. A damaged -wal (whose latest writes
  // SQLite would drop without a word) is copied to "<path>.damaged-...-wal" and
  // the notice says what is lost; so it does for damaged rows and for a store
  // that cannot be written. Otherwise `notice` is left empty.
  static std::unique_ptr<PreferenceStore> Open(const std::string& path, std::string& notice, std::string& error);
  // A store with no file behind it (tests; the fallback Active() store).
  static std::unique_ptr<PreferenceStore> OpenInMemory();
  // $XDG_DATA_HOME/ridgeline/prefs.db, else $HOME/.local/share/ridgeline/prefs.db.
  static std::string DefaultPath();

  // The process-wide store that game code uses. When none was set (or the one
  // set was destroyed), a process-wide in-memory store.
  static PreferenceStore& Active();
  // Does not take ownership; nullptr goes back to the in-memory store.
  static void SetActive(PreferenceStore* store);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  // Removes the key, so that it reads as the caller's default again.
  void DeleteKey(std::string_view key);
  // Writes again whatever failed before and folds the journal into the main
  // file, so that the file alone holds every value (the app is about to be
  // put away and may be ended without notice). Returns whether all is on disk.
  bool Flush();

  // The file this store was opened on; empty for an in-memory store.
  const std::string& Path() const { return path_; }

 private:
  enum class Kind : std::uint8_t { Int = 1, Float = 2 };
  struct Value {
    Kind kind;
    std::uint32_t bits;  // the int, or the float's bit pattern
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  struct Loader;  // opening and loading the file, in PreferenceStore.cpp

  PreferenceStore() = default;
  static std::unique_ptr<PreferenceStore> OpenUnwritable(std::unique_ptr<PreferenceStore> store, const std::string& why,
                                                         std::string& notice, std::string& error);
  static std::int64_t StoredBits(Value value);
  bool Reattach();
  void ReportLost() const;
  const Value* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  bool Write(std::string_view key, Value value);
  bool Erase(std::string_view key);
  void ReportWriteFailure(const char* what);
  void RetryUnsaved();

  Map values_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  int lockFd_ = -1;
  bool writeFailed_ = false;                 // once set: one line went to stderr, no more lines
  std::unordered_set<std::string> unsaved_;  // failed writes, retried after the next good one
};

}  // namespace rl
