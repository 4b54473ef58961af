#include "services/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "services/prefs/WalCheck.h"

namespace fs = std::filesystem;

namespace rl {

namespace {

constexpr int kSchemaVersion = 2;

// Durability: in WAL mode a commit is a write() to the -wal file, so once a
// Set returns the value sits in the kernel's page cache and survives a kill or
// crash of the process. With synchronous=NORMAL the WAL is fsynced only at
// checkpoints, so a power loss or kernel crash may drop the last few sets, but
// never leaves the file inconsistent. That trade keeps a Set well under a
// millisecond; synchronous=FULL would fsync on every Set.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
// Small pages: a set rewrites one page in the WAL, so smaller pages mean less to write.
constexpr const char* kNewFile = "PRAGMA page_size=1024;";
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value INTEGER NOT NULL, checksum INTEGER NOT NULL) WITHOUT ROWID;";
// The count of rows, kept by SQLite itself in the transaction that adds one, so
// that a row removed behind the game's back is noticed. The game's own removals
// (Erase) take their row off the count in the same transaction. `inverse` is
// always -rows, so a damaged count shows.
constexpr const char* kCreateTally =
    "CREATE TABLE IF NOT EXISTS tally(rows INTEGER NOT NULL, inverse INTEGER NOT NULL);"
    "CREATE TRIGGER IF NOT EXISTS prefs_tally AFTER INSERT ON prefs BEGIN"
    " UPDATE tally SET rows = rows + 1, inverse = inverse - 1; END;";
constexpr const char* kSelectTally = "SELECT rows, inverse FROM tally";
constexpr const char* kSelectAll = "SELECT key, kind, value, checksum FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value, checksum) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, checksum = excluded.checksum";
// Layout 1 had no checksums; its rows are trusted once, when they are given theirs.
constexpr const char* kSelectAllV1 = "SELECT key, kind, value, NULL FROM prefs";
constexpr const char* kUpsertV1 =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kAddChecksum = "ALTER TABLE prefs ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0";
constexpr const char* kSetChecksum = "UPDATE prefs SET checksum = ?2 WHERE key = ?1";

// A busy file means someone outside the game holds it; wait briefly, never a frame's worth.
constexpr int kBusyTimeoutMs = 100;
// The journal is folded into the main file once it holds this many pages (SQLite's own default).
constexpr int kCheckpointFrames = 1000;
// The smallest file SQLite writes: one page of the smallest size.
constexpr std::uintmax_t kSmallestStore = 512;

PreferenceStore* g_active = nullptr;
int g_killAfterBatchWrites = 0;
int g_batchWrites = 0;

// Refused: the file is fine but not ours to use (a newer layout). ReadOnly: it can be read, not written.
enum class OpenStatus { Ok, Damaged, Failed, Refused, ReadOnly };

// FNV-1a over the key, the kind and the stored value: any single changed byte
// of a row changes it, so bit rot reads as a damaged row, never as another value.
sqlite3_int64 RowChecksum(std::string_view key, int kind, sqlite3_int64 stored) {
  std::uint32_t hash = 2166136261u;
  auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
  for (char c : key) add(static_cast<unsigned char>(c));
  add(0);
  add(static_cast<unsigned char>(kind));
  const auto bits = static_cast<std::uint64_t>(stored);
  for (int i = 0; i < 8; ++i) add(static_cast<unsigned char>(bits >> (8 * i)));
  return hash;
}

// A key fit for a message: a damaged one may hold any bytes.
std::string Printable(const char* key, int length) {
  std::string out;
  for (int i = 0; i < length && out.size() < 40; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  return "\"" + out + "\"";
}

std::string JoinNames(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 5;
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > kShown) out += ", ...";
  return out;
}

void AddNotice(std::string& notice, const std::string& text) {
  notice += notice.empty() ? text : "; " + text;
}

// "file:" URI for a read-only open; %, ? and # would otherwise be read as URI syntax.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// From the database header; the size new stores use when it cannot be read.
int PageSizeOf(const std::string& path) {
  unsigned char header[18] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  const bool read = file != nullptr && std::fread(header, 1, sizeof header, file) == sizeof header;
  if (file != nullptr) std::fclose(file);
  const int size = header[16] << 8 | header[17];
  if (!read || size == 0) return 1024;
  return size == 1 ? 65536 : size;
}

bool NonEmptyFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// Empty for a plain file or none at all; else what is there, for a message.
std::string NotAFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a named pipe";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  return "not a plain file";
}

std::uint32_t ReadBigEndian32(const unsigned char* b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// The salts in the journal's header, which change each time it starts afresh.
void ReadSalts(const std::string& wal, std::uint32_t& salt1, std::uint32_t& salt2) {
  unsigned char salts[8] = {};
  const int fd = ::open(wal.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    if (::pread(fd, salts, sizeof salts, 16) != static_cast<ssize_t>(sizeof salts)) std::memset(salts, 0, sizeof salts);
    ::close(fd);
  }
  salt1 = ReadBigEndian32(salts);
  salt2 = ReadBigEndian32(salts + 4);
}

LogRecord ReadRecord(int lockFd) {
  unsigned char bytes[LogRecord::kFileSize] = {};
  const ssize_t n = lockFd >= 0 ? ::pread(lockFd, bytes, sizeof bytes, 0) : -1;
  return LogRecord::Newest(bytes, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// The record is written through a shared mapping of the lock file: a store
// into the page cache, kept through a kill, with no call into the kernel per set.
unsigned char* MapRecord(int lockFd) {
  struct stat info {};
  if (lockFd < 0 || ::fstat(lockFd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (static_cast<std::size_t>(info.st_size) < LogRecord::kFileSize &&
      ::ftruncate(lockFd, static_cast<off_t>(LogRecord::kFileSize)) != 0)
    return nullptr;
  void* map = ::mmap(nullptr, LogRecord::kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, lockFd, 0);
  return map == MAP_FAILED ? nullptr : static_cast<unsigned char*>(map);
}

std::string Changes(std::uint32_t count) {
  return "the last " + std::to_string(count) + " saved change(s) are lost";
}
constexpr const char* kSomeLost = "some recent saved changes are lost";

// SQLite's messages may span lines; notices and errors are one line each.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The statement that marks a file as laid out in the current version.
std::string SetVersionSql() {
  return "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
}

// The one mapping of an SQLite failure to what opening does next: a file that
// is not a database or is corrupt is damaged (moved aside), anything else
// (locked, no space, no permission) is a failure to use it as it is.
OpenStatus Classify(sqlite3* db, int rc, const std::string& what, std::string& why) {
  why = what + ": " + sqlite3_errmsg(db);
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenStatus::Damaged : OpenStatus::Failed;
}

// A statement on the preference table that does not prepare: a plain SQL
// error means the table lacks the expected columns or key, so the file is
// damaged as a store even though SQLite reads it.
OpenStatus LayoutFailure(sqlite3* db, int rc, std::string& why) {
  const OpenStatus status = Classify(db, rc, "not laid out as a preference store", why);
  return (rc & 0xff) == SQLITE_ERROR ? OpenStatus::Damaged : status;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// "<path>.damaged-<timestamp>", with a counter when that name is taken.
std::string DamagedName(const std::string& path) {
  const std::string base = path + ".damaged-" + Timestamp();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) && n < 1000; ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the file and its journal files aside; false leaves `error` set and the file in place.
bool MoveAside(const std::string& path, const std::string& to, std::string& error) {
  std::error_code ec;
  fs::rename(path, to, ec);
  if (ec) {
    error = "cannot move the damaged preference store " + path + " aside: " + ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, to + suffix, ignored);
  }
  return true;
}

// Takes the journal out of play; where it went, or why it could not be moved, for the notice.
std::string SetLogAside(const std::string& path) {
  const std::string to = DamagedName(path) + "-wal";
  std::error_code ec;
  fs::rename(path + "-wal", to, ec);
  if (ec) {
    fs::remove(path + "-wal", ec);
    return "it could not be kept (" + ec.message() + ")";
  }
  return "it was moved to " + to;
}

// Holds an exclusive flock on "<path>.lock"; -1 with `error` set when refused,
// and `busy` when another process holds it. In a folder that cannot be written
// an existing lock file is still locked (a read-only descriptor can hold a flock).
int TakeLock(const std::string& path, std::string& error, bool& busy) {
  busy = false;
  const std::string lockPath = path + ".lock";
  // O_NONBLOCK: a named pipe in the lock file's place must not stop the game.
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot create the lock file " + lockPath + ": " + std::strerror(errno);
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    busy = err == EWOULDBLOCK;
    error = busy ? "another Ridgeline is already using the preference store " + path
                 : "cannot lock the preference store " + path + ": " + std::strerror(err);
    return -1;
  }
  return fd;
}

bool CreateParentFolders(const std::string& path, std::string& error) {
  const fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    error = "cannot create the folder " + parent.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

// One open attempt on an sqlite connection; keeps the reason for the notice or error.
class Opener {
 public:
  explicit Opener(sqlite3* db) : db_(db) {}

  OpenStatus Fail(int rc, const std::string& what) { return Classify(db_, rc, what, why_); }
  OpenStatus Damaged(const std::string& why) {
    why_ = why;
    return OpenStatus::Damaged;
  }
  OpenStatus Failed(const std::string& why) {
    why_ = why;
    return OpenStatus::Failed;
  }

  // Read-only checks, so that a file found damaged is moved aside exactly as it was.
  // `stored` is the layout version as the file gives it, `version` the one it is read as.
  OpenStatus Check(int& version, int& stored) {
    if (const OpenStatus s = QuickCheck(); s != OpenStatus::Ok) return s;
    return CheckLayout(version, stored);
  }

  const std::string& Why() const { return why_; }

 private:
  OpenStatus QuickCheck() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read it");
    rc = sqlite3_step(stmt);
    std::string result;
    if (rc == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Fail(rc, "cannot read it");
    if (result != "ok") return Damaged("integrity check failed: " + result);
    return OpenStatus::Ok;
  }

  OpenStatus CheckLayout(int& version, int& stored) {
    const std::optional<int> read = ReadInt("PRAGMA user_version");
    if (!read) return Fail(sqlite3_errcode(db_), "cannot read the layout version");
    version = stored = *read;
    // No game writes a negative version: the header is damaged. The table tells the layout.
    if (stored < 0) {
      if (Prepares(kSelectAll)) {
        version = kSchemaVersion;
      } else if (Prepares(kSelectAllV1)) {
        version = 1;
      } else {
        return Damaged("its layout version is damaged (it reads " + std::to_string(stored) +
                       ") and it holds no preference table");
      }
    }
    if (version == 0 && ReadInt("SELECT count(*) FROM sqlite_schema").value_or(1) != 0)
      return Damaged("not laid out as a preference store");
    // A newer game's file is left untouched rather than thrown away.
    if (version > kSchemaVersion) {
      why_ = "written by a newer Ridgeline (layout " + std::to_string(version) + ")";
      return OpenStatus::Refused;
    }
    return OpenStatus::Ok;
  }

  // A single int from a query; none when it cannot be read.
  std::optional<int> ReadInt(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<int> value;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
  }

  bool Prepares(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    const bool ok = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return ok;
  }

  sqlite3* db_;
  std::string why_;
};

}  // namespace

// What a load found besides the values.
struct LoadReport {
  int skipped = 0;                       // rows that are not a stored int or float
  std::vector<std::string> damagedKeys;  // rows that fail their checksum
  int version = 0;                       // the layout the file is read as
  int storedVersion = 0;                 // as the file gives it; negative when damaged
  std::string versionCopy;               // the file as found, kept before its version was mended
  std::int64_t rows = 0;                 // rows in the table, readable or not
  std::optional<std::int64_t> tally;     // the count kept with them; none when absent or damaged
  bool tallyDamaged = false;
  std::int64_t missing = 0;  // rows the count says are gone
  std::string missingCopy;   // the file as found, kept before the count was set again
};

struct PreferenceStore::Loader {
  static OpenStatus Attempt(PreferenceStore& store, std::string& why, LoadReport& report);
  static OpenStatus AttemptReadOnly(PreferenceStore& store, std::string& why, LoadReport& report, bool& walUnread);
  static OpenStatus LoadRows(PreferenceStore& store, std::string& why, LoadReport& report);
  static OpenStatus CheckWritableLayout(PreferenceStore& store, int version, std::string& why);
  static OpenStatus Migrate(PreferenceStore& store, std::string& why);
  static OpenStatus PrepareUpsert(PreferenceStore& store, std::string& why);
  static OpenStatus MendVersion(PreferenceStore& store, LoadReport& report, std::string& why);
  static void ReadTally(PreferenceStore& store, LoadReport& report);
  static OpenStatus MendTally(PreferenceStore& store, LoadReport& report, std::string& why);
  static void CloseDb(PreferenceStore& store);
  static void CheckLog(const std::string& path, const LogRecord& record, bool recordHolds, std::string& notice);
};

void PreferenceStore::Loader::CloseDb(PreferenceStore& store) {
  for (sqlite3_stmt** stmt : {&store.upsert_, &store.begin_, &store.commit_, &store.rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(store.db_);
  store.db_ = nullptr;
  store.values_.clear();
}

namespace {

// A new store is made beside its place and moved in whole, so that a store
// file is never seen half made: an empty or cut-short file is always damage.
OpenStatus CreateFresh(const std::string& path, std::string& why) {
  const std::string temp = path + ".new";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + suffix).c_str());
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const std::string sql = std::string(kNewFile) + kSetup + "BEGIN;" + kCreateTable + kCreateTally +
                          "INSERT INTO tally VALUES(0, 0);" + SetVersionSql() + "COMMIT;";
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) why = std::string("cannot create it: ") + sqlite3_errmsg(db);
  // Closing folds the journal into the file and removes it.
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    why = "cannot create it: the new file cannot be closed";
  }
  if (rc == SQLITE_OK && ::rename(temp.c_str(), path.c_str()) != 0) {
    rc = SQLITE_ERROR;
    why = std::string("cannot create it: ") + std::strerror(errno);
  }
  if (rc == SQLITE_OK) return OpenStatus::Ok;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + suffix).c_str());
  return OpenStatus::Failed;
}

}  // namespace

OpenStatus PreferenceStore::Loader::Attempt(PreferenceStore& store, std::string& why, LoadReport& report) {
  std::error_code ec;
  if (!fs::exists(store.path_, ec)) {
    if (const OpenStatus made = CreateFresh(store.path_, why); made != OpenStatus::Ok) return made;
  }
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(store.path_.c_str(), &store.db_, flags, nullptr) != SQLITE_OK) {
    why = std::string("cannot open it: ") + sqlite3_errmsg(store.db_);
    return OpenStatus::Failed;
  }
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(store.db_, "main") == 1) {
    why = "the file is read-only";
    return OpenStatus::ReadOnly;
  }
  sqlite3_busy_timeout(store.db_, kBusyTimeoutMs);
  // The lock file already keeps others out; holding SQLite's own lock too spares
  // the lock and unlock calls of every set.
  sqlite3_exec(store.db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  // Every commit is noted in the lock file's record; this also takes over SQLite's own checkpoints.
  sqlite3_wal_hook(store.db_, &PreferenceStore::OnCommit, &store);
  Opener opener(store.db_);
  OpenStatus status = opener.Check(report.version, report.storedVersion);
  why = opener.Why();
  const bool fresh = report.version == 0;
  if (status == OpenStatus::Ok && !fresh) status = LoadRows(store, why, report);
  if (status == OpenStatus::Ok && !fresh) status = CheckWritableLayout(store, report.version, why);
  if (status != OpenStatus::Ok) return status;
  // Only now is the file written to: journal mode, the table of a new store, checksums of an old one.
  if (fresh) sqlite3_exec(store.db_, kNewFile, nullptr, nullptr, nullptr);
  if (const int rc = sqlite3_exec(store.db_, kSetup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Classify(store.db_, rc, "cannot set up the journal", why);
  if (fresh) {
    const std::string create = std::string("BEGIN;") + kCreateTable + kCreateTally + "INSERT INTO tally VALUES(0, 0);" +
                               SetVersionSql() + "COMMIT;";
    if (const int rc = sqlite3_exec(store.db_, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return Classify(store.db_, rc, "cannot create the preference table", why);
  } else if (report.storedVersion < 0) {
    if (const OpenStatus mended = MendVersion(store, report, why); mended != OpenStatus::Ok) return mended;
  } else if (report.version < kSchemaVersion) {
    if (const OpenStatus migrated = Migrate(store, why); migrated != OpenStatus::Ok) return migrated;
  }
  if (!fresh && report.tally != report.rows) {
    if (const OpenStatus counted = MendTally(store, report, why); counted != OpenStatus::Ok) return counted;
  }
  return PrepareUpsert(store, why);
}

void PreferenceStore::Loader::ReadTally(PreferenceStore& store, LoadReport& report) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(store.db_, kSelectTally, -1, &stmt, nullptr) != SQLITE_OK) return;  // an older store
  int found = 0;
  std::int64_t rows = 0;
  bool intact = true;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++found;
    rows = sqlite3_column_int64(stmt, 0);
    intact =
        intact && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER && rows >= 0 && sqlite3_column_int64(stmt, 1) == -rows;
  }
  sqlite3_finalize(stmt);
  if (found == 1 && intact) {
    report.tally = rows;
  } else {
    report.tallyDamaged = true;
  }
}

// Sets the count to the rows there are; when rows are gone the file as found is kept first.
OpenStatus PreferenceStore::Loader::MendTally(PreferenceStore& store, LoadReport& report, std::string& why) {
  if (report.tally && *report.tally > report.rows) {
    report.missing = *report.tally - report.rows;
    const std::string copy = DamagedName(store.path_);
    std::error_code ec;
    fs::copy_file(store.path_, copy, ec);
    if (!ec && NonEmptyFile(store.path_ + "-wal")) fs::copy_file(store.path_ + "-wal", copy + "-wal", ec);
    if (!ec) report.missingCopy = copy;
  }
  const std::string count = std::to_string(report.rows);
  const std::string sql = std::string("BEGIN;") + kCreateTally + "DELETE FROM tally; INSERT INTO tally VALUES(" +
                          count + ", -" + count + "); COMMIT;";
  if (const int rc = sqlite3_exec(store.db_, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    const OpenStatus status = Classify(store.db_, rc, "cannot count its entries", why);
    sqlite3_exec(store.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
  }
  return OpenStatus::Ok;
}

// The file as found is kept, then its version is written as its table shows it.
OpenStatus PreferenceStore::Loader::MendVersion(PreferenceStore& store, LoadReport& report, std::string& why) {
  const std::string copy = DamagedName(store.path_);
  std::error_code ec;
  fs::copy_file(store.path_, copy, ec);
  if (!ec && NonEmptyFile(store.path_ + "-wal")) fs::copy_file(store.path_ + "-wal", copy + "-wal", ec);
  if (!ec) report.versionCopy = copy;
  if (report.version < kSchemaVersion) return Migrate(store, why);
  const std::string mend = "BEGIN;" + SetVersionSql() + "COMMIT;";
  if (const int rc = sqlite3_exec(store.db_, mend.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Classify(store.db_, rc, "cannot mend the layout version", why);
  return OpenStatus::Ok;
}

// Reads a store that cannot be written. Without a log "immutable" reads the
// file alone and creates nothing beside it (side files made now would take the
// read-only mode and stop writes later). A log that cannot be read without
// writing beside it (a read-only folder) is left out: `walUnread` says so.
OpenStatus PreferenceStore::Loader::AttemptReadOnly(PreferenceStore& store, std::string& why, LoadReport& report,
                                                    bool& walUnread) {
  walUnread = false;
  OpenStatus status = OpenStatus::Failed;
  const bool hasLog = NonEmptyFile(store.path_ + "-wal");
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (!hasLog && query[0] == 'm') continue;
    CloseDb(store);
    report = {};
    const std::string uri = FileUri(store.path_, query);
    if (sqlite3_open_v2(uri.c_str(), &store.db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
      why = std::string("cannot open it: ") + sqlite3_errmsg(store.db_);
      continue;
    }
    Opener opener(store.db_);
    status = opener.Check(report.version, report.storedVersion);
    why = opener.Why();
    if (status == OpenStatus::Ok && report.version > 0) status = LoadRows(store, why, report);
    if (status != OpenStatus::Failed) {
      walUnread = query[0] == 'i' && hasLog;
      break;
    }
  }
  // Nothing is written through this connection; the values are in memory now.
  sqlite3_close(store.db_);
  store.db_ = nullptr;
  return status;
}

OpenStatus PreferenceStore::Loader::PrepareUpsert(PreferenceStore& store, std::string& why) {
  const int rc = sqlite3_prepare_v2(store.db_, kUpsert, -1, &store.upsert_, nullptr);
  if (rc != SQLITE_OK) return LayoutFailure(store.db_, rc, why);
  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"BEGIN", &store.begin_}, {"COMMIT", &store.commit_}, {"ROLLBACK", &store.rollback_}};
  for (const auto& [sql, stmt] : statements) {
    if (const int prc = sqlite3_prepare_v2(store.db_, sql, -1, stmt, nullptr); prc != SQLITE_OK)
      return Classify(store.db_, prc, "cannot prepare its transactions", why);
  }
  return OpenStatus::Ok;
}

// Before anything is written: the table takes upserts in the layout it claims.
OpenStatus PreferenceStore::Loader::CheckWritableLayout(PreferenceStore& store, int version, std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(store.db_, version == 1 ? kUpsertV1 : kUpsert, -1, &stmt, nullptr);
  sqlite3_finalize(stmt);
  return rc == SQLITE_OK ? OpenStatus::Ok : LayoutFailure(store.db_, rc, why);
}

// Layout 1 to 2: every row gets its checksum, in one transaction with the version.
OpenStatus PreferenceStore::Loader::Migrate(PreferenceStore& store, std::string& why) {
  sqlite3* db = store.db_;
  int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kAddChecksum, nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kSetChecksum, -1, &stmt, nullptr);
  for (auto it = store.values_.begin(); rc == SQLITE_OK && it != store.values_.end(); ++it) {
    const sqlite3_int64 stored = StoredBits(it->second);
    sqlite3_bind_text(stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int64(stmt, 2, RowChecksum(it->first, static_cast<int>(it->second.kind), stored));
    rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, (SetVersionSql() + "COMMIT").c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return OpenStatus::Ok;
  const OpenStatus status = Classify(db, rc, "cannot bring the store to the current layout", why);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return status;
}

OpenStatus PreferenceStore::Loader::LoadRows(PreferenceStore& store, std::string& why, LoadReport& report) {
  sqlite3_stmt* stmt = nullptr;
  const bool checked = report.version >= 2;
  int rc = sqlite3_prepare_v2(store.db_, checked ? kSelectAll : kSelectAllV1, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return LayoutFailure(store.db_, rc, why);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++report.rows;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int keyLength = sqlite3_column_bytes(stmt, 0);
    const int kind = sqlite3_column_int(stmt, 1);
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
    const bool isInt = kind == static_cast<int>(Kind::Int) && value >= std::numeric_limits<std::int32_t>::min() &&
                       value <= std::numeric_limits<std::int32_t>::max();
    const bool isFloat =
        kind == static_cast<int>(Kind::Float) && value >= 0 && value <= std::numeric_limits<std::uint32_t>::max();
    if (!key || sqlite3_column_type(stmt, 2) != SQLITE_INTEGER || !(isInt || isFloat)) {
      ++report.skipped;
      continue;
    }
    const std::string_view keyText(key, static_cast<std::size_t>(keyLength));
    if (checked && (sqlite3_column_type(stmt, 3) != SQLITE_INTEGER ||
                    sqlite3_column_int64(stmt, 3) != RowChecksum(keyText, kind, value))) {
      report.damagedKeys.push_back(Printable(key, keyLength));
      continue;
    }
    store.values_[std::string(keyText)] = {static_cast<Kind>(kind), static_cast<std::uint32_t>(value)};
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Classify(store.db_, rc, "cannot read it", why);
  ReadTally(store, report);
  return OpenStatus::Ok;
}

// Before SQLite opens the store and quietly drops what it cannot read of the
// journal. With the lock file's record the loss is counted exactly; without
// one, SQLite's own rule holds: a torn tail is a write that never returned.
void PreferenceStore::Loader::CheckLog(const std::string& path, const LogRecord& record, bool recordHolds,
                                       std::string& notice) {
  const std::string wal = path + "-wal";
  const WalCheck log = WalCheck::Inspect(wal, PageSizeOf(path));
  const std::string journal = "the journal of the preference store " + path;
  std::string why;
  std::string lost;
  if (recordHolds && record.state == LogRecord::State::Backfilled) {
    // The main file holds every acknowledged write; what the journal holds past it never returned.
    if (!log.present) return;
    if (!log.damaged) {
      std::error_code ignored;
      fs::remove(wal, ignored);
      return;
    }
    AddNotice(notice, journal + " was damaged (" + log.why + "); " + SetLogAside(path) +
                          "; the main file holds every saved change");
    return;
  }
  if (recordHolds && record.state != LogRecord::State::Unknown) {
    const bool same = log.headerValid && log.salt1 == record.salt1 && log.salt2 == record.salt2;
    if ((same ? log.frames : 0) >= record.frames) return;  // all there; anything past it never returned
    why = !log.present       ? "it is missing or empty"
          : !log.headerValid ? log.why
          : !same            ? "it is not the journal the game wrote"
          : log.why.empty()  ? "it is cut short"
                             : log.why;
    if (record.state == LogRecord::State::Checkpointing) {
      // Part of the journal is in the main file already; what is left of it would
      // set some pages back to older states, so the main file alone is kept.
      // (The game empties a journal only once the record says the main file holds it all.)
      AddNotice(notice, journal + " was damaged (" + why + ") while it was folded into the main file; " +
                            (log.present ? SetLogAside(path) + "; " : std::string()) +
                            "the game keeps what the main file holds and " + kSomeLost);
      return;
    }
    const std::uint32_t replayed = same ? log.commits : 0;
    lost = record.commits <= replayed ? kSomeLost : Changes(record.commits - replayed);
  } else {
    if (!log.damaged) return;
    why = log.why;
    lost = kSomeLost;
  }
  std::string kept;
  if (log.present) {
    const std::string copy = DamagedName(path) + "-wal";
    std::error_code ec;
    fs::copy_file(wal, copy, ec);
    kept = ec ? "it could not be copied aside (" + ec.message() + "); " : "a copy was kept at " + copy + "; ";
  }
  AddNotice(notice, journal + " was damaged (" + why + "); " + kept + lost);
}

namespace {

void ReportRows(const std::string& path, const LoadReport& report, std::string& notice) {
  if (report.storedVersion < 0) {
    std::string text = "the layout version of the preference store " + path + " was damaged (it read " +
                       std::to_string(report.storedVersion) + "); its values are read as layout " +
                       std::to_string(report.version);
    if (!report.versionCopy.empty())
      text += " and the version was mended; a copy as found was kept at " + report.versionCopy;
    AddNotice(notice, text);
  }
  if (report.tally && *report.tally > report.rows) {
    const std::int64_t missing = *report.tally - report.rows;
    std::string text = std::to_string(missing) + " saved value(s) are missing from the preference store " + path +
                       " (removed outside the game)";
    if (!report.missingCopy.empty()) text += "; a copy as found was kept at " + report.missingCopy;
    AddNotice(notice, text);
  }
  if (report.tallyDamaged)
    AddNotice(notice, "the count of saved values in the preference store " + path +
                          " was damaged, so values removed from it cannot be told; it was counted again");
  if (report.skipped > 0)
    AddNotice(notice,
              "ignored " + std::to_string(report.skipped) + " unreadable entries in the preference store " + path);
  if (!report.damagedKeys.empty())
    AddNotice(notice, "ignored " + std::to_string(report.damagedKeys.size()) +
                          " damaged entries (failing their checksum) in the preference store " + path + ": " +
                          JoinNames(report.damagedKeys));
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path, std::string& notice,
                                                       std::string& error) {
  notice.clear();
  error.clear();
  if (path.empty()) {
    error = "no path given for the preference store";
    return nullptr;
  }
  // Checked before anything opens it: reading a named pipe would wait for ever.
  if (const std::string what = NotAFile(path); !what.empty()) {
    error = "cannot use the preference store " + path + ": it is " + what + ", not a file";
    return nullptr;
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->path_ = path;
  std::string why;
  if (!CreateParentFolders(path, why)) return OpenUnwritable(std::move(store), why, notice, error);
  bool busy = false;
  store->lockFd_ = TakeLock(path, why, busy);
  if (busy) {
    error = why;
    return nullptr;
  }
  if (store->lockFd_ < 0) return OpenUnwritable(std::move(store), why, notice, error);
  for (const char* suffix : {"-wal", "-shm"}) {
    if (const std::string what = NotAFile(path + suffix); !what.empty()) {
      return OpenUnwritable(std::move(store), "its journal " + path + suffix + " is " + what + ", not a file", notice,
                            error);
    }
  }

  const std::string wal = path + "-wal";
  const LogRecord record = ReadRecord(store->lockFd_);
  store->recordMap_ = MapRecord(store->lockFd_);
  store->record_.sequence = record.sequence;
  LogRecord here;
  const bool mainExists = here.TakeMainFile(path);
  // A checkpoint under way changes the main file; otherwise a changed file means the record is not about it.
  const bool recordHolds = mainExists && record.state != LogRecord::State::Unknown &&
                           (record.state == LogRecord::State::Checkpointing ? record.mainInode == here.mainInode
                                                                            : record.SameMainFile(here));
  if (!mainExists) {
    // A journal without its main file, or a record of a store that was here: say that it is gone.
    if (NonEmptyFile(wal)) {
      AddNotice(notice, "the preference store " + path + " is missing but its journal is not; " + SetLogAside(path) +
                            " and the game starts with empty preferences");
    } else if (record.state != LogRecord::State::Unknown) {
      AddNotice(notice, "the preference store " + path + " is missing; the game starts with empty preferences");
    }
  } else if (here.mainSize < kSmallestStore) {
    const std::string aside = DamagedName(path);
    if (!MoveAside(path, aside, error)) return nullptr;
    AddNotice(notice, "the preference store " + path + " was damaged (" +
                          (here.mainSize == 0 ? std::string("it is empty")
                                              : "it is cut short to " + std::to_string(here.mainSize) + " bytes") +
                          "); it was moved to " + aside + " and the game starts with empty preferences");
  } else {
    Loader::CheckLog(path, record, recordHolds, notice);
  }

  LoadReport report;
  store->StartRecord(WalCheck::Inspect(wal, PageSizeOf(path)));
  OpenStatus status = Loader::Attempt(*store, why, report);
  if (status == OpenStatus::Damaged && NonEmptyFile(wal)) {
    // The journal may not fit the main file (a checkpoint cut off, then a damaged
    // journal): the main file alone is tried before anything is given up.
    Loader::CloseDb(*store);
    const std::string withLog = why;
    std::string lost = kSomeLost;
    if (recordHolds && record.state == LogRecord::State::Logging) lost = Changes(record.commits);
    AddNotice(notice, "the journal of the preference store " + path + " does not fit its main file (" + withLog +
                          "); " + SetLogAside(path) + "; the game keeps what the main file holds and " + lost);
    report = {};
    store->StartRecord({});
    status = Loader::Attempt(*store, why, report);
  }
  if (status == OpenStatus::Damaged) {
    Loader::CloseDb(*store);
    const std::string aside = DamagedName(path);
    if (!MoveAside(path, aside, error)) return nullptr;
    AddNotice(notice, "the preference store " + path + " was damaged (" + why + "); it was moved to " + aside +
                          " and the game starts with empty preferences");
    report = {};
    store->StartRecord({});
    status = Loader::Attempt(*store, why, report);
  }
  if (status == OpenStatus::ReadOnly || status == OpenStatus::Failed) {
    Loader::CloseDb(*store);
    return OpenUnwritable(std::move(store), why, notice, error);
  }
  if (status != OpenStatus::Ok) {
    error = OneLine("cannot use the preference store " + path + ": " + why);
    return nullptr;
  }
  store->record_.TakeMainFile(path);
  store->WriteRecord();
  ReportRows(path, report, notice);
  notice = OneLine(notice);
  return store;
}

// A store that can be read but not written: the run goes on with its values in
// memory, every change is kept as unsaved and saved once the file can be written.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenUnwritable(std::unique_ptr<PreferenceStore> store,
                                                                 const std::string& why, std::string& notice,
                                                                 std::string& error) {
  const std::string& path = store->path_;
  LoadReport report;
  bool walUnread = false;
  std::string readWhy;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    const OpenStatus status = Loader::AttemptReadOnly(*store, readWhy, report, walUnread);
    if (status != OpenStatus::Ok) {
      // Starting empty here and saving later would overwrite progress that is only unreadable.
      error = OneLine("cannot use the preference store " + path + ": " + why + (readWhy == why ? "" : "; " + readWhy));
      return nullptr;
    }
  }
  AddNotice(notice, "the preference store " + path + " cannot be written (" + why +
                        "); the game runs on its stored values, and progress is not saved until it can be");
  if (walUnread) AddNotice(notice, "changes in its journal could not be read");
  ReportRows(path, report, notice);
  notice = OneLine(notice);
  store->writeFailed_ = true;  // the notice said it once
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

std::string PreferenceStore::DefaultPath() {
  // Relative values are to be ignored, per the XDG base directory rules.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
    return std::string(data) + "/ridgeline/prefs.db";
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return home + "/.local/share/ridgeline/prefs.db";
}

PreferenceStore& PreferenceStore::Active() {
  if (g_active) return *g_active;
  static const std::unique_ptr<PreferenceStore> fallback = OpenInMemory();
  return *fallback;
}

void PreferenceStore::SetActive(PreferenceStore* store) {
  g_active = store;
}

PreferenceStore::~PreferenceStore() {
  if (g_active == this) g_active = nullptr;
  if (!db_ && !unsaved_.empty()) Reattach();
  if (db_) {
    RetryUnsaved();
    // Folded in before SQLite's own closing checkpoint, so that the record can say the main file holds it all.
    Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
  }
  for (sqlite3_stmt* stmt : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(stmt);
  sqlite3_close(db_);
  if (recordMap_ != nullptr) ::munmap(recordMap_, LogRecord::kFileSize);
  // Closing the descriptor releases the flock.
  if (lockFd_ >= 0) ::close(lockFd_);
  if (!unsaved_.empty()) ReportLost();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  if (!value || value->kind != Kind::Int) return defaultValue;
  return static_cast<std::int32_t>(value->bits);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, {Kind::Int, static_cast<std::uint32_t>(value)});
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  if (!value || value->kind != Kind::Float) return defaultValue;
  return std::bit_cast<float>(value->bits);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, {Kind::Float, std::bit_cast<std::uint32_t>(value)});
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  // The in-memory value is kept even when the file cannot take it, so the run goes on.
  const auto it = values_.find(key);
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
  if (path_.empty()) return;
  if (batchDepth_ > 0) {
    // Written now inside the batch's transaction, kept for good when the batch ends.
    batchKeys_.emplace_back(key);
    if (db_ && !batchFailed_) {
      if (!Write(key, value)) {
        batchFailed_ = true;
      } else if (g_killAfterBatchWrites > 0 && ++g_batchWrites >= g_killAfterBatchWrites) {
        ::raise(SIGKILL);
      }
    }
    return;
  }
  if (!db_) {
    // An unwritable store: each change tries the file again.
    unsaved_.emplace(key);
    if (Reattach()) RetryUnsaved();
    return;
  }
  if (!Write(key, value)) {
    unsaved_.emplace(key);
    ReportWriteFailure(sqlite3_errmsg(db_));
    return;
  }
  if (!unsaved_.empty()) {
    unsaved_.erase(std::string(key));
    RetryUnsaved();
  }
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (path_.empty()) return;
  if (batchDepth_ > 0) {
    // Part of the batch's transaction, like a set: on a failed batch it waits with the rest.
    batchKeys_.emplace_back(key);
    if (db_ && !batchFailed_ && !Erase(key)) batchFailed_ = true;
    return;
  }
  // A removal that cannot reach the file waits with the failed writes.
  if (!db_) {
    unsaved_.emplace(key);
    if (Reattach()) RetryUnsaved();
    return;
  }
  if (!Erase(key)) {
    unsaved_.emplace(key);
    ReportWriteFailure(sqlite3_errmsg(db_));
    return;
  }
  if (!unsaved_.empty()) {
    unsaved_.erase(std::string(key));
    RetryUnsaved();
  }
}

bool PreferenceStore::Flush() {
  if (!db_) return true;
  if (batchDepth_ > 0) return false;
  const bool saved = RetryUnsaved();
  // Folded in first, then emptied: the journal is never emptied before the record says it may be.
  return Checkpoint(SQLITE_CHECKPOINT_PASSIVE) && Checkpoint(SQLITE_CHECKPOINT_TRUNCATE) && saved;
}

// In one transaction, so that the parts of a batch that failed are saved together.
bool PreferenceStore::RetryUnsaved() {
  if (unsaved_.empty()) return true;
  bool ok = Exec(begin_);
  for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
    const Value* value = Find(*it);
    // A key removed while the file could not be written waits here too, and goes now.
    ok = value != nullptr ? Write(*it, *value) : Erase(*it);
  }
  ok = ok && Exec(commit_);
  if (!ok) {
    if (sqlite3_get_autocommit(db_) == 0) Exec(rollback_);
    return false;
  }
  unsaved_.clear();
  return true;
}

void PreferenceStore::KillAfterBatchWrites(int writes) {
  g_killAfterBatchWrites = writes;
  g_batchWrites = 0;
}

void PreferenceStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchFailed_ = false;
  batchKeys_.clear();
  if (db_ && !Exec(begin_)) batchFailed_ = true;
}

void PreferenceStore::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<std::string> keys = std::move(batchKeys_);
  batchKeys_.clear();
  if (path_.empty()) return;
  if (!db_) {
    // An unwritable store: the whole batch waits for the file, as single sets do.
    unsaved_.insert(keys.begin(), keys.end());
    if (!keys.empty() && Reattach()) RetryUnsaved();
    return;
  }
  if (batchFailed_ || !Exec(commit_)) {
    const std::string what = sqlite3_errmsg(db_);
    if (sqlite3_get_autocommit(db_) == 0) Exec(rollback_);
    unsaved_.insert(keys.begin(), keys.end());
    ReportWriteFailure(what.c_str());
    return;
  }
  if (!unsaved_.empty()) {
    for (const std::string& key : keys) unsaved_.erase(key);
    RetryUnsaved();
  }
}

bool PreferenceStore::Exec(sqlite3_stmt* statement) {
  if (statement == nullptr) return false;
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

int PreferenceStore::OnCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int frames) {
  static_cast<PreferenceStore*>(self)->NoteCommit(frames);
  return SQLITE_OK;
}

// After every commit, before the set returns: the record then never claims a
// commit that a kill could still take away.
void PreferenceStore::NoteCommit(int frames) {
  const auto count = static_cast<std::uint32_t>(frames);
  if (newLog_ || count <= record_.frames) {
    // The journal started afresh, under new salts.
    ReadSalts(path_ + "-wal", record_.salt1, record_.salt2);
    record_.commits = 0;
    newLog_ = false;
  }
  ++record_.commits;
  record_.frames = count;
  if (record_.state != LogRecord::State::Checkpointing) record_.state = LogRecord::State::Logging;
  WriteRecord();
  if (frames >= kCheckpointFrames) Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
}

// Folds the journal into the main file. Until that is done the record says a
// checkpoint is under way, since the main file may then hold part of it.
bool PreferenceStore::Checkpoint(int mode) {
  if (!db_) return false;
  if (record_.state != LogRecord::State::Backfilled) {
    record_.state = LogRecord::State::Checkpointing;
    WriteRecord();
  }
  int logFrames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &copied);
  if (rc != SQLITE_OK || copied < logFrames) return false;
  record_.state = LogRecord::State::Backfilled;
  record_.frames = 0;
  record_.commits = 0;
  record_.TakeMainFile(path_);
  newLog_ = true;
  WriteRecord();
  return true;
}

// A lock file that cannot take it (read-only) only leaves the record out.
void PreferenceStore::WriteRecord() {
  if (recordMap_ == nullptr) return;
  ++record_.sequence;
  unsigned char bytes[LogRecord::kSize];
  record_.Encode(bytes);
  std::memcpy(recordMap_ + (record_.sequence % 2) * LogRecord::kSize, bytes, sizeof bytes);
}

// The record for a journal as SQLite will find it at open.
void PreferenceStore::StartRecord(const WalCheck& log) {
  const std::uint32_t sequence = record_.sequence;
  record_ = {};
  record_.sequence = sequence;
  if (log.headerValid && log.frames > 0) {
    record_.state = LogRecord::State::Logging;
    record_.salt1 = log.salt1;
    record_.salt2 = log.salt2;
    record_.frames = log.frames;
    record_.commits = log.commits;
    newLog_ = false;
  } else {
    record_.state = LogRecord::State::Backfilled;
    newLog_ = true;
  }
  record_.TakeMainFile(path_);
}

std::int64_t PreferenceStore::StoredBits(Value value) {
  // Floats go in as their unsigned bit pattern, ints as themselves.
  return value.kind == Kind::Int ? static_cast<std::int64_t>(static_cast<std::int32_t>(value.bits))
                                 : static_cast<std::int64_t>(value.bits);
}

// Opens the file again after it could not be written; the values in memory
// stay as they are (they are newer than the file's).
bool PreferenceStore::Reattach() {
  std::unique_ptr<PreferenceStore> probe(new PreferenceStore());
  probe->path_ = path_;
  std::string why;
  bool busy = false;
  if (!CreateParentFolders(path_, why)) return false;
  probe->lockFd_ = lockFd_ >= 0 ? std::exchange(lockFd_, -1) : TakeLock(path_, why, busy);
  if (probe->lockFd_ < 0) return false;
  LoadReport report;
  if (Loader::Attempt(*probe, why, report) != OpenStatus::Ok) {
    Loader::CloseDb(*probe);
    lockFd_ = std::exchange(probe->lockFd_, -1);
    return false;
  }
  db_ = std::exchange(probe->db_, nullptr);
  upsert_ = std::exchange(probe->upsert_, nullptr);
  begin_ = std::exchange(probe->begin_, nullptr);
  commit_ = std::exchange(probe->commit_, nullptr);
  rollback_ = std::exchange(probe->rollback_, nullptr);
  lockFd_ = std::exchange(probe->lockFd_, -1);
  sqlite3_wal_hook(db_, &PreferenceStore::OnCommit, this);
  if (recordMap_ == nullptr) recordMap_ = MapRecord(lockFd_);
  StartRecord(WalCheck::Inspect(path_ + "-wal", PageSizeOf(path_)));
  WriteRecord();
  return true;
}

void PreferenceStore::ReportLost() const {
  std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
  std::sort(keys.begin(), keys.end());
  std::fprintf(stderr, "ridgeline: %zu unsaved change(s) to %s are lost: %s\n", keys.size(), path_.c_str(),
               JoinNames(keys).c_str());
}

bool PreferenceStore::Write(std::string_view key, Value value) {
  const sqlite3_int64 stored = StoredBits(value);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
  sqlite3_bind_int64(upsert_, 3, stored);
  sqlite3_bind_int64(upsert_, 4, RowChecksum(key, static_cast<int>(value.kind), stored));
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

// The row and its place in the tally go together, so a removal by the game is never taken
// for a row lost behind its back; a savepoint nests inside a batch and stands alone outside one.
bool PreferenceStore::Erase(std::string_view key) {
  sqlite3_stmt* erase = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool ok = sqlite3_exec(db_, "SAVEPOINT erase", nullptr, nullptr, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_step(erase) == SQLITE_DONE;
  sqlite3_finalize(erase);
  if (ok && sqlite3_changes(db_) > 0) {
    ok = sqlite3_exec(db_, "UPDATE tally SET rows = rows - 1, inverse = inverse + 1", nullptr, nullptr, nullptr) ==
         SQLITE_OK;
  }
  if (!ok) sqlite3_exec(db_, "ROLLBACK TO erase", nullptr, nullptr, nullptr);
  return sqlite3_exec(db_, "RELEASE erase", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

void PreferenceStore::ReportWriteFailure(const char* what) {
  if (writeFailed_) return;
  writeFailed_ = true;
  std::fprintf(stderr,
               "ridgeline: cannot save preferences to %s (%s); changes are kept in memory and "
               "saved again once writing works\n",
               path_.c_str(), what);
}

}  // namespace rl
