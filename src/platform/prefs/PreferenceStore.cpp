#include "platform/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace rl {

namespace {

constexpr int kSchemaVersion = 1;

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
constexpr const char* kCreate =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value INTEGER NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT;";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A busy file means someone outside the game holds it; wait briefly, never a frame's worth.
constexpr int kBusyTimeoutMs = 100;

PreferenceStore* g_active = nullptr;

enum class OpenStatus { Ok, Damaged, Failed };

// SQLite's messages may span lines; notices and errors are one line each.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

// Holds an exclusive flock on "<path>.lock"; -1 with `error` set when refused.
int TakeLock(const std::string& path, std::string& error) {
  const std::string lockPath = path + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create the lock file " + lockPath + ": " + std::strerror(errno);
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK ? "another Ridgeline is already using the preference store " + path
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
  explicit Opener(sqlite3* db) : m_db(db) {}

  OpenStatus Fail(int rc, const std::string& what) {
    m_why = what + ": " + sqlite3_errmsg(m_db);
    return IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
  }
  OpenStatus Damaged(const std::string& why) {
    m_why = why;
    return OpenStatus::Damaged;
  }
  OpenStatus Failed(const std::string& why) {
    m_why = why;
    return OpenStatus::Failed;
  }

  // Read-only checks, so that a file found damaged is moved aside exactly as it was.
  OpenStatus Check(bool& fresh) {
    if (const OpenStatus s = QuickCheck(); s != OpenStatus::Ok) return s;
    return CheckLayout(fresh);
  }

  const std::string& Why() const { return m_why; }

 private:
  OpenStatus QuickCheck() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read it");
    rc = sqlite3_step(stmt);
    std::string result;
    if (rc == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return Fail(rc, "cannot read it");
    if (result != "ok") return Damaged("integrity check failed: " + result);
    return OpenStatus::Ok;
  }

  OpenStatus CheckLayout(bool& fresh) {
    const int version = ReadInt("PRAGMA user_version");
    if (version < 0) return Fail(sqlite3_errcode(m_db), "cannot read the layout version");
    fresh = version == 0;
    if (fresh && ReadInt("SELECT count(*) FROM sqlite_schema") != 0)
      return Damaged("not laid out as a preference store");
    // A newer game's file is left untouched rather than thrown away.
    if (version > kSchemaVersion)
      return Failed("written by a newer Ridgeline (layout " + std::to_string(version) + ")");
    return OpenStatus::Ok;
  }

  // A single non-negative int from a query, or -1.
  int ReadInt(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
  }

  sqlite3* m_db;
  std::string m_why;
};

}  // namespace

struct PreferenceStore::Loader {
  static OpenStatus Attempt(PreferenceStore& store, std::string& why, int& skipped);
  static OpenStatus LoadRows(PreferenceStore& store, std::string& why, int& skipped);
  static OpenStatus PrepareUpsert(PreferenceStore& store, std::string& why);
  static OpenStatus Failure(PreferenceStore& store, int rc, const char* what, std::string& why);
  static void CloseDb(PreferenceStore& store);
};

void PreferenceStore::Loader::CloseDb(PreferenceStore& store) {
  sqlite3_finalize(store.m_upsert);
  store.m_upsert = nullptr;
  sqlite3_close(store.m_db);
  store.m_db = nullptr;
  store.m_values.clear();
}

OpenStatus PreferenceStore::Loader::Attempt(PreferenceStore& store, std::string& why, int& skipped) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(store.m_path.c_str(), &store.m_db, flags, nullptr) != SQLITE_OK) {
    why = std::string("cannot open it: ") + sqlite3_errmsg(store.m_db);
    return OpenStatus::Failed;
  }
  sqlite3_busy_timeout(store.m_db, kBusyTimeoutMs);
  // The lock file already keeps others out; holding SQLite's own lock too spares
  // the lock and unlock calls of every set.
  sqlite3_exec(store.m_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  Opener opener(store.m_db);
  bool fresh = false;
  OpenStatus status = opener.Check(fresh);
  why = opener.Why();
  if (status == OpenStatus::Ok && !fresh) status = LoadRows(store, why, skipped);
  if (status == OpenStatus::Ok && !fresh) status = PrepareUpsert(store, why);
  if (status != OpenStatus::Ok) return status;
  // Only now is the file written to: journal mode, and the table of a new store.
  if (fresh) sqlite3_exec(store.m_db, kNewFile, nullptr, nullptr, nullptr);
  if (const int rc = sqlite3_exec(store.m_db, kSetup, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Failure(store, rc, "cannot set up the journal", why);
  if (!fresh) return OpenStatus::Ok;
  if (const int rc = sqlite3_exec(store.m_db, kCreate, nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return Failure(store, rc, "cannot create the preference table", why);
  return PrepareUpsert(store, why);
}

OpenStatus PreferenceStore::Loader::PrepareUpsert(PreferenceStore& store, std::string& why) {
  const int rc = sqlite3_prepare_v2(store.m_db, kUpsert, -1, &store.m_upsert, nullptr);
  if (rc == SQLITE_OK) return OpenStatus::Ok;
  // A plain SQL error here means the table lacks the expected columns or key.
  const OpenStatus status = Failure(store, rc, "not laid out as a preference store", why);
  return (rc & 0xff) == SQLITE_ERROR ? OpenStatus::Damaged : status;
}

OpenStatus PreferenceStore::Loader::Failure(PreferenceStore& store, int rc, const char* what, std::string& why) {
  why = std::string(what) + ": " + sqlite3_errmsg(store.m_db);
  return IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Failed;
}

OpenStatus PreferenceStore::Loader::LoadRows(PreferenceStore& store, std::string& why, int& skipped) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(store.m_db, kSelectAll, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    const OpenStatus status = Failure(store, rc, "not laid out as a preference store", why);
    return (rc & 0xff) == SQLITE_ERROR ? OpenStatus::Damaged : status;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int kind = sqlite3_column_int(stmt, 1);
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
    const bool isInt = kind == static_cast<int>(Kind::Int) && value >= std::numeric_limits<std::int32_t>::min() &&
                       value <= std::numeric_limits<std::int32_t>::max();
    const bool isFloat =
        kind == static_cast<int>(Kind::Float) && value >= 0 && value <= std::numeric_limits<std::uint32_t>::max();
    if (!key || sqlite3_column_type(stmt, 2) != SQLITE_INTEGER || !(isInt || isFloat)) {
      ++skipped;
      continue;
    }
    const int keyLength = sqlite3_column_bytes(stmt, 0);
    store.m_values[std::string(key, keyLength)] = {static_cast<Kind>(kind), static_cast<std::uint32_t>(value)};
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return Failure(store, rc, "cannot read it", why);
  return OpenStatus::Ok;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path, std::string& notice,
                                                       std::string& error) {
  notice.clear();
  error.clear();
  if (path.empty()) {
    error = "no path given for the preference store";
    return nullptr;
  }
  if (!CreateParentFolders(path, error)) return nullptr;
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->m_path = path;
  store->m_lockFd = TakeLock(path, error);
  if (store->m_lockFd < 0) return nullptr;

  std::string why;
  int skipped = 0;
  OpenStatus status = Loader::Attempt(*store, why, skipped);
  if (status == OpenStatus::Damaged) {
    Loader::CloseDb(*store);
    const std::string aside = DamagedName(path);
    if (!MoveAside(path, aside, error)) return nullptr;
    notice = OneLine("the preference store " + path + " was damaged (" + why + "); it was moved to " + aside +
                     " and the game starts with empty preferences");
    skipped = 0;
    status = Loader::Attempt(*store, why, skipped);
  }
  if (status != OpenStatus::Ok) {
    error = OneLine("cannot use the preference store " + path + ": " + why);
    return nullptr;
  }
  if (skipped > 0 && notice.empty())
    notice = "ignored " + std::to_string(skipped) + " unreadable entries in the preference store " + path;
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
  if (m_db) RetryUnsaved();
  sqlite3_finalize(m_upsert);
  sqlite3_close(m_db);
  // Closing the descriptor releases the flock.
  if (m_lockFd >= 0) ::close(m_lockFd);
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
  const auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  // The in-memory value is kept even when the file cannot take it, so the run goes on.
  const auto it = m_values.find(key);
  if (it != m_values.end())
    it->second = value;
  else
    m_values.emplace(std::string(key), value);
  if (!m_db) return;
  if (!Write(key, value)) {
    m_unsaved.emplace(key);
    ReportWriteFailure(sqlite3_errmsg(m_db));
    return;
  }
  if (!m_unsaved.empty()) {
    m_unsaved.erase(std::string(key));
    RetryUnsaved();
  }
}

bool PreferenceStore::Flush() {
  if (!m_db) return true;
  RetryUnsaved();
  const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return m_unsaved.empty() && rc == SQLITE_OK;
}

void PreferenceStore::RetryUnsaved() {
  for (auto it = m_unsaved.begin(); it != m_unsaved.end();) {
    const Value* value = Find(*it);
    if (value && !Write(*it, *value)) return;
    it = m_unsaved.erase(it);
  }
}

bool PreferenceStore::Write(std::string_view key, Value value) {
  // Floats go in as their unsigned bit pattern, ints as themselves.
  const sqlite3_int64 stored = value.kind == Kind::Int
                                   ? static_cast<sqlite3_int64>(static_cast<std::int32_t>(value.bits))
                                   : static_cast<sqlite3_int64>(value.bits);
  sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(m_upsert, 2, static_cast<int>(value.kind));
  sqlite3_bind_int64(m_upsert, 3, stored);
  const int rc = sqlite3_step(m_upsert);
  sqlite3_reset(m_upsert);
  sqlite3_clear_bindings(m_upsert);
  return rc == SQLITE_DONE;
}

void PreferenceStore::ReportWriteFailure(const char* what) {
  if (m_writeFailed) return;
  m_writeFailed = true;
  std::fprintf(stderr,
               "ridgeline: cannot save preferences to %s (%s); changes are kept in memory and "
               "saved again once writing works\n",
               m_path.c_str(), what);
}

}  // namespace rl
