// Preference reads and durable writes against two common ways of keeping them:
// one XML file rewritten atomically on every set, and SQLite queried per read.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Fill writes this many keys before timing starts, so each timed XML set rewrites 200 entries to
// change one.
constexpr int kKeyCount = 200;

// Built once, on the first call. Fill makes that call before the timed loops run, so they measure
// the stores and not string building.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    made.reserve(kKeyCount);
    for (int i = 0; i < kKeyCount; ++i) made.push_back("ItemBuyStatus" + std::to_string(i));
    return made;
  }();
  return keys;
}

// A scratch folder; RIDGELINE_BENCH_DIR picks the disk to measure on.
class ScratchDir {
 public:
  // The process id in the name keeps concurrent runs apart. Clearing the folder first matters
  // because ids get reused, and an old database would otherwise be opened again.
  ScratchDir() {
    const char* chosen = std::getenv("RIDGELINE_BENCH_DIR");
    const fs::path base = chosen ? fs::path(chosen) : fs::temp_directory_path();
    path_ = base / ("ridgeline-bench-prefs-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Baseline (a): all values in memory, the whole file rewritten on every set
// (write a temp file, fsync it, rename it over the old one).
class XmlRewriteStore {
 public:
  explicit XmlRewriteStore(std::string path) : path_(std::move(path)) {}

  int GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
  }
  void SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
  }

 private:
  // Works on one input character at a time and never rereads its output, so an ampersand it has
  // just added isn't escaped twice: `a&b<` becomes `a&amp;b&lt;`.
  static void AppendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
      switch (c) {
        case '&':
          out += "&amp;";
          break;
        case '<':
          out += "&lt;";
          break;
        case '>':
          out += "&gt;";
          break;
        case '"':
          out += "&quot;";
          break;
        default:
          out += c;
      }
    }
  }
  void Save() const {
    std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const auto& [key, value] : values_) {
      xml += "    <int name=\"";
      AppendEscaped(xml, key);
      xml += "\" value=\"" + std::to_string(value) + "\" />\n";
    }
    xml += "</map>\n";
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // A short write counts as failure too. Aborting here comes before the rename, so a partial
    // file never replaces the old one.
    if (::write(fd, xml.data(), xml.size()) != static_cast<ssize_t>(xml.size())) std::abort();
    ::fsync(fd);
    ::close(fd);
    // Comes after the fsync because a rename may reach the disk before the data does, and a power
    // cut could then leave the final name on an incomplete file.
    std::rename(temp.c_str(), path_.c_str());
  }

  std::string path_;
  std::map<std::string, int, std::less<>> values_;
};

// Baseline (b): SQLite in the same journal mode, one prepared SELECT per read.
class SqliteQueryStore {
 public:
  explicit SqliteQueryStore(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    // The table must exist before the statements below are prepared, since SQLite compiles them
    // against the schema. In WAL mode, NORMAL syncs at checkpoints and not on each commit.
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL,"
                 " kind INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    // A row stored with another kind doesn't match, so GetInt returns the default for it, just as
    // for a missing key.
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1 AND kind = 1", -1, &select_, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, 1, ?2) ON CONFLICT(key)"
                       " DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert_, nullptr);
  }
  ~SqliteQueryStore() {
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // still open.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }

  int GetInt(const std::string& key, int defaultValue) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the key must stay alive
    // through the step. Each call binds afresh before stepping.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 0) : defaultValue;
    // The value is read out before the reset, which ends the row. Without the reset, the next bind
    // on this statement would fail.
    sqlite3_reset(select_);
    return value;
  }
  void SetInt(const std::string& key, int value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    // An upsert returns no rows, so SQLITE_DONE is its only success. No transaction is open, so
    // each step commits by itself.
    if (sqlite3_step(upsert_) != SQLITE_DONE) std::abort();
    sqlite3_reset(upsert_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

// Key i gets value i. Afterwards timed gets find their key and timed sets update existing entries
// instead of adding new ones.
template <class Store>
void Fill(Store& store) {
  for (int i = 0; i < kKeyCount; ++i) store.SetInt(Keys()[i], i);
}

std::unique_ptr<rl::PreferenceStore> OpenStore(const ScratchDir& dir) {
  std::string notice, error;
  auto store = rl::PreferenceStore::Open(dir.File("prefs.db"), notice, error);
  if (!store) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  return store;
}

template <class Store>
void RunGets(benchmark::State& state, Store& store) {
  int i = 0;
  for (auto _ : state) {
    // The default -1 lies outside the filled values 0 to 199. DoNotOptimize keeps the compiler
    // from dropping the unused result.
    benchmark::DoNotOptimize(store.GetInt(Keys()[i], -1));
    i = i + 1 == kKeyCount ? 0 : i + 1;
  }
}

template <class Store>
void RunSets(benchmark::State& state, Store& store) {
  int i = 0, value = 0;
  for (auto _ : state) {
    // The rising value makes every set a real change: key 0 goes from 0 to 1, then to 201 on the
    // next pass.
    store.SetInt(Keys()[i], ++value);
    i = i + 1 == kKeyCount ? 0 : i + 1;
  }
}

void BM_Get_PreferenceStore(benchmark::State& state) {
  // Declared before the store so that it is destroyed after it: the database closes before its
  // folder is removed.
  ScratchDir dir;
  auto store = OpenStore(dir);
  Fill(*store);
  RunGets(state, *store);
}

void BM_Get_XmlRewrite(benchmark::State& state) {
  ScratchDir dir;
  XmlRewriteStore store(dir.File("prefs.xml"));
  Fill(store);
  RunGets(state, store);
}

void BM_Get_SqliteQuery(benchmark::State& state) {
  ScratchDir dir;
  SqliteQueryStore store(dir.File("query.db"));
  Fill(store);
  RunGets(state, store);
}

void BM_Set_PreferenceStore(benchmark::State& state) {
  ScratchDir dir;
  auto store = OpenStore(dir);
  Fill(*store);
  RunSets(state, *store);
}

// Three keys as one act (a purchase): one transaction instead of three.
void BM_SetThreeInABatch_PreferenceStore(benchmark::State& state) {
  ScratchDir dir;
  auto store = OpenStore(dir);
  Fill(*store);
  int i = 0, value = 0;
  for (auto _ : state) {
    // Scoped to one iteration, so opening and ending the batch are both timed.
    const rl::PreferenceStore::Batch batch(*store);
    for (int k = 0; k < 3; ++k) {
      store->SetInt(Keys()[i], ++value);
      // 200 isn't a multiple of 3, so a group can wrap around: keys 198, 199, 0.
      i = i + 1 == kKeyCount ? 0 : i + 1;
    }
  }
}

// Writes the same keys and values as the batched version. One iteration is three sets, so divide
// by three before comparing with the single-set benchmark.
void BM_SetThreeApart_PreferenceStore(benchmark::State& state) {
  ScratchDir dir;
  auto store = OpenStore(dir);
  Fill(*store);
  int i = 0, value = 0;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      store->SetInt(Keys()[i], ++value);
      i = i + 1 == kKeyCount ? 0 : i + 1;
    }
  }
}

void BM_Set_XmlRewrite(benchmark::State& state) {
  ScratchDir dir;
  XmlRewriteStore store(dir.File("prefs.xml"));
  Fill(store);
  RunSets(state, store);
}

void BM_Set_SqliteQuery(benchmark::State& state) {
  ScratchDir dir;
  SqliteQueryStore store(dir.File("query.db"));
  Fill(store);
  RunSets(state, store);
}

}  // namespace

BENCHMARK(BM_Get_PreferenceStore);
BENCHMARK(BM_Get_XmlRewrite);
BENCHMARK(BM_Get_SqliteQuery);
BENCHMARK(BM_Set_PreferenceStore);
BENCHMARK(BM_SetThreeInABatch_PreferenceStore);
BENCHMARK(BM_SetThreeApart_PreferenceStore);
BENCHMARK(BM_Set_XmlRewrite);
BENCHMARK(BM_Set_SqliteQuery);

BENCHMARK_MAIN();
