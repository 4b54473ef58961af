#include "services/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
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

PreferenceStore* g_active = nullptr;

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
  return fs::exists(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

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

// Holds an exclusive flock on "<path>.lock"; -1 with `error` set when refused,
// and `busy` when another process holds it. In a folder that cannot be written
// an existing lock file is still locked (a read-only descriptor can hold a flock).
int TakeLock(const std::string& path, std::string& error, bool& busy) {
  busy = false;
  const std::string lockPath = path + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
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
  OpenStatus Check(int& version) {
    if (const OpenStatus s = QuickCheck(); s != OpenStatus::Ok) return s;
    return CheckLayout(version);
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

  OpenStatus CheckLayout(int& version) {
    version = ReadInt("PRAGMA user_version");
    if (version < 0) return Fail(sqlite3_errcode(db_), "cannot read the layout version");
    if (version == 0 && ReadInt("SELECT count(*) FROM sqlite_schema") != 0)
      return Damaged("not laid out as a preference store");
    // A newer game's file is left untouched rather than thrown away.
    if (version > kSchemaVersion) {
      why_ = "written by a newer Ridgeline (layout " + std::to_string(version) + ")";
      return OpenStatus::Refused;
    }
    return OpenStatus::Ok;
  }

  // A single non-negative int from a query, or -1.
  int ReadInt(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
  }

  sqlite3* db_;
  std::string why_;
};

}  // namespace

// What a load found besides the values.
struct LoadReport {
  int skipped = 0;                       // rows that are not a stored int or float
  std::vector<std::string> damagedKeys;  // rows that fail their checksum
  int version = 0;
};

struct PreferenceStore::Loader {
  static OpenStatus Attempt(PreferenceStore& store, std::string& why, LoadReport& report);
  static OpenStatus AttemptReadOnly(PreferenceStore& store, std::string& why, LoadReport& report, bool& walUnread);
  static OpenStatus LoadRows(PreferenceStore& store, std::string& why, LoadReport& report);
  static OpenStatus CheckWritableLayout(PreferenceStore& store, int version, std::string& why);
  static OpenStatus Migrate(PreferenceStore& store, std::string& why);
  static OpenStatus PrepareUpsert(PreferenceStore& store, std::string& why);
  static void CloseDb(PreferenceStore& store);
};

void PreferenceStore::Loader::CloseDb(PreferenceStore& store) {
  sqlite3_finalize(store.upsert_);
  store.upsert_ = nullptr;
  sqlite3_close(store.db_);
  store.db_ = nullptr;
  store.values_.clear();
}

OpenStatus PreferenceStore::Loader::Attempt(PreferenceStore& store, std::string& why, LoadReport& report) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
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
  Opener opener(store.db_);
  OpenStatus status = opener.Check(report.version);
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
    const std::string create = std::string("BEGIN;") + kCreateTable + SetVersionSql() + "COMMIT;";
    if (const int rc = sqlite3_exec(store.db_, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return Classify(store.db_, rc, "cannot create the preference table", why);
  } else if (report.version < kSchemaVersion) {
    if (const OpenStatus migrated = Migrate(store, why); migrated != OpenStatus::Ok) return migrated;
  }
  return PrepareUpsert(store, why);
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
    status = opener.Check(report.version);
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
  return rc == SQLITE_OK ? OpenStatus::Ok : LayoutFailure(store.db_, rc, why);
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
  return OpenStatus::Ok;
}

namespace {

// Before SQLite opens the store (and quietly drops what it cannot read of the
// log): a damaged log is copied aside and the notice says what is lost.
void CheckLog(const std::string& path, std::string& notice) {
  const std::string wal = path + "-wal";
  const WalCheck check = WalCheck::Inspect(wal, PageSizeOf(path));
  if (!check.damaged) return;
  const std::string copy = DamagedName(path) + "-wal";
  std::error_code ec;
  fs::copy_file(wal, copy, ec);
  const std::string kept = ec ? "it could not be copied aside (" + ec.message() + ")" : "a copy was kept at " + copy;
  const std::string lost = check.lostCommits > 0
                               ? "the last " + std::to_string(check.lostCommits) + " saved change(s) are lost"
                               : "recent changes may be lost";
  AddNotice(notice,
            "the journal of the preference store " + path + " was damaged (" + check.why + "); " + kept + "; " + lost);
}

void ReportRows(const std::string& path, const LoadReport& report, std::string& notice) {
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

  CheckLog(path, notice);
  LoadReport report;
  OpenStatus status = Loader::Attempt(*store, why, report);
  if (status == OpenStatus::Damaged) {
    Loader::CloseDb(*store);
    const std::string aside = DamagedName(path);
    if (!MoveAside(path, aside, error)) return nullptr;
    AddNotice(notice, "the preference store " + path + " was damaged (" + why + "); it was moved to " + aside +
                          " and the game starts with empty preferences");
    report = {};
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
      error = OneLine("cannot use the preference store " + path + ": " + why + "; " + readWhy);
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
  if (db_) RetryUnsaved();
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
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
  RetryUnsaved();
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return unsaved_.empty() && rc == SQLITE_OK;
}

void PreferenceStore::RetryUnsaved() {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    const Value* value = Find(*it);
    if (value != nullptr ? !Write(*it, *value) : !Erase(*it)) return;
    it = unsaved_.erase(it);
  }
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
  lockFd_ = std::exchange(probe->lockFd_, -1);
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

bool PreferenceStore::Erase(std::string_view key) {
  sqlite3_stmt* erase = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(erase);
  sqlite3_finalize(erase);
  return rc == SQLITE_DONE;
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
