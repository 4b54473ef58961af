#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "services/prefs/WalCheck.h"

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
// A Batch groups the sets of one act (a purchase, a claim, a level's results)
// into one transaction: when it ends all of them are in the file, or after a
// kill none is. Reads see the new values at once.
//
// Only one process may use a store file at a time (an exclusive flock on
// "<path>.lock", held for the store's lifetime). The lock file also keeps a
// small record of the journal, so that after a kill a journal that lost
// acknowledged writes is told from one that ends in a write that never
// returned (which is dropped without a word). Not thread-safe: use it from the
// game thread.
//
// File layout (schema version 2, PRAGMA user_version = 2):
//   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
//                      kind INTEGER NOT NULL,      -- 1 = int, 2 = float
//                      value INTEGER NOT NULL,     -- int: the value itself;
//                                                  -- float: its IEEE-754 bits (0..2^32-1)
//                      checksum INTEGER NOT NULL)  -- FNV-1a of key, kind and value
//   WITHOUT ROWID;
//   CREATE TABLE tally(rows INTEGER NOT NULL, inverse INTEGER NOT NULL);
//   a trigger adds 1 to rows (and -1 to inverse) for each row inserted.
// The game never removes a row, so fewer rows than the tally says means rows
// were removed behind its back: said once, with a copy of the file as found.
// Stores made before the tally get one at open.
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
  // A damaged file (empty, not a database, corrupt, failing PRAGMA
  // quick_check, or not laid out as a preference store) is moved aside, with
  // its -wal/-shm files, to "<path>.damaged-YYYYmmdd-HHMMSS"; `notice` then
  // explains that in one line and the store opens empty. A -wal that lost
  // acknowledged writes is copied to "<path>.damaged-...-wal" and the notice
  // says how many (or "some") are lost; a -wal that cannot be read with the
  // main file is set aside and the store keeps what the main file holds. So
  // the notice does for damaged rows, a damaged layout version and a store that
  // cannot be written (a read-only file, a journal that is not a file). A
  // store path that is not a file (a folder, a named pipe) is an error.
  // Otherwise `notice` is left empty.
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

  // Every set made while a Batch lives is written in one transaction when the
  // outermost Batch ends: all of them, or none. Never keep one across frames.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store_;
  };

  // Test hook: the process kills itself (SIGKILL) right after it has written
  // `writes` rows inside batches; 0 (the default) never does.
  static void KillAfterBatchWrites(int writes);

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
  bool RetryUnsaved();
  void BeginBatch();
  void EndBatch();
  bool Exec(sqlite3_stmt* statement);
  static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
  void NoteCommit(int frames);
  bool Checkpoint(int mode);
  void WriteRecord();
  void StartRecord(const WalCheck& log);

  Map values_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int lockFd_ = -1;
  bool writeFailed_ = false;                 // once set: one line went to stderr, no more lines
  std::unordered_set<std::string> unsaved_;  // failed writes, retried after the next good one
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  std::vector<std::string> batchKeys_;  // set in the open batch
  LogRecord record_;                    // the journal as the lock file tells it
  unsigned char* recordMap_ = nullptr;  // the lock file's record, mapped
  bool newLog_ = true;                  // the next commit may start the journal afresh
};

}  // namespace rl
