// What saving the player record costs against the plainest way to commit the same rows to
// SQLite. Each round changes what a save after play changes (the gold and one map of 200
// entries; the save itself stamps the save counter) and saves the record in full. The store
// commits only the rows whose value changed, so the floor commits exactly those rows (the
// record's own keys and enciphered values, captured from one round), into the same table, with
// the same journal and sync settings, in one transaction with one prepared statement.
//
// Both report wall, process CPU and user CPU time per round (user time apart, since the syncs
// of a commit are system time that both share); the counters proxy_over_floor_wall,
// proxy_over_floor_cpu and proxy_over_floor_user are the ratios of the whole round, and
// save_over_floor_cpu and save_over_floor_user those of the save alone (the play, whose
// write-through serialises and enciphers the changed map, timed apart).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Data/GameData.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/Utils/DebugUtils.h"
#include "Storage/PreferenceStore.h"
#include "Storage/SqliteStoreFormat.h"

namespace {

namespace fs = std::filesystem;

namespace Format = Engine::SqliteStoreFormat;
using Format::StoredKind;

fs::path FreshDir(const char* tag) {
  static std::atomic<int> counter{0};
  auto dir = fs::temp_directory_path() /
             ("clawrun-persist-bench-" + std::string(tag) + "-" + std::to_string(counter++) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  return dir;
}

std::unique_ptr<GameData> PopulatedRecord() {
  auto d = std::make_unique<GameData>();
  d->Nickname = "Bench Player";
  d->Gold = 123456;
  d->Diamond = 789;
  d->CurrentChapter = 12;
  d->FirstOpenDate = Engine::DateTime(2026, 1, 1, 0, 0, 0, Engine::DateTimeKind::Utc);
  for (std::int64_t id = 1; id <= 200; ++id) d->ItemCountMap.Add(id, static_cast<std::int32_t>(id * 3));
  for (std::int64_t id = 1; id <= 50; ++id) {
    d->UnlockedHeroLevelMap.Add(id, 5);
    d->TalentLevelMap.Add(id, 2);
    d->PackageBuyTimeMap.Add(id, Engine::DateTime(2026, 2, 1, 0, 0, 0, Engine::DateTimeKind::Utc));
    d->ActivityTaskUidMap.Add(id, {id, 1, 2, 3});
  }
  for (std::int32_t slot = 1; slot <= 6; ++slot) d->PosEquippedMap.Add(slot, 1000 + slot);
  return d;
}

// What a save after some play changes, besides the save counter.
void Play(GameDataProxy& proxy, std::int64_t round) {
  proxy.SetGold(proxy.Gold() + 1);
  proxy.ItemCountMap().Set(round % 200 + 1, static_cast<std::int32_t>(round));
}

// A store that keeps the rows handed to it whose value differs from what it held: the rows a
// flush commits.
struct Row {
  std::string key;
  StoredKind kind;
  std::variant<int, float, std::string> value;
};

class CapturingStore final : public Engine::PreferenceStore {
 public:
  int GetInt(const std::string& k, int d) const override { return inner_->GetInt(k, d); }
  void SetInt(const std::string& k, int v) override {
    if (!inner_->HasKey(k) || inner_->GetInt(k, 0) != v) Keep({k, StoredKind::Int, v});
    inner_->SetInt(k, v);
  }
  float GetFloat(const std::string& k, float d) const override { return inner_->GetFloat(k, d); }
  void SetFloat(const std::string& k, float v) override {
    if (!inner_->HasKey(k) || inner_->GetFloat(k, 0) != v) Keep({k, StoredKind::Float, v});
    inner_->SetFloat(k, v);
  }
  std::string GetString(const std::string& k, const std::string& d) const override { return inner_->GetString(k, d); }
  void SetString(const std::string& k, const std::string& v) override {
    if (!inner_->HasKey(k) || inner_->GetString(k, "") != v) Keep({k, StoredKind::Text, v});
    inner_->SetString(k, v);
  }
  bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
  void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
  void DeleteAll() override { inner_->DeleteAll(); }
  bool Flush() override { return inner_->Flush(); }
  bool HasPendingChanges() const override { return inner_->HasPendingChanges(); }

  std::vector<Row> rows;

 private:
  void Keep(Row row) {
    for (auto& r : rows) {
      if (r.key == row.key) {
        r = std::move(row);
        return;
      }
    }
    rows.push_back(std::move(row));
  }
  std::unique_ptr<Engine::PreferenceStore> inner_ = Engine::MakeMemoryPreferenceStore();
};

// The rows one round commits: after a first full save of the populated record, what a round of
// play and its save change.
const std::vector<Row>& RoundRows() {
  static const std::vector<Row> rows = [] {
    auto capture = std::make_unique<CapturingStore>();
    CapturingStore* store = capture.get();
    Engine::PlayerPrefs::Install(std::move(capture));
    std::vector<Row> kept;
    {
      GameDataProxy proxy(PopulatedRecord());
      proxy.Save(false);
      store->rows.clear();
      Play(proxy, 1);
      proxy.Save(false);
      kept = store->rows;
    }
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    return kept;
  }();
  return rows;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double UserSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) * 1e-6;
}

struct Costs {
  double wall = 0;
  double cpu = 0;
  double user = 0;
};

// Times the loop of one benchmark, per iteration.
class CostClock {
 public:
  CostClock() : wall_(std::chrono::steady_clock::now()), cpu_(CpuSeconds()), user_(UserSeconds()) {}
  Costs PerIteration(const benchmark::State& state) const {
    const auto n = static_cast<double>(state.iterations());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    return Costs{wall / n, (CpuSeconds() - cpu_) / n, (UserSeconds() - user_) / n};
  }

 private:
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
  double user_;
};

void Report(benchmark::State& state, const Costs& costs, std::size_t rows) {
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["cpu_us"] = costs.cpu * 1e6;
  state.counters["user_us"] = costs.user * 1e6;
}

Costs& ProxyCosts() {
  static Costs costs;
  return costs;
}

Costs& PlayCosts() {
  static Costs costs;
  return costs;
}

// A round of play and the full save after it, as the game makes them.
void BM_ProxySave(benchmark::State& state) {
  DebugUtils::SetSink(nullptr);
  const std::size_t rows = RoundRows().size();
  auto dir = FreshDir("proxy");
  Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore((dir / "prefs.db").string()));
  {
    GameDataProxy proxy(PopulatedRecord());
    proxy.Save(false);
    std::int64_t round = 0;
    // The play's own share (its write-through serialises the changed map), timed apart so the
    // save alone can be told too.
    Costs play;
    const CostClock clock;
    for (auto _ : state) {
      const auto wall = std::chrono::steady_clock::now();
      const double cpu = CpuSeconds();
      const double user = UserSeconds();
      Play(proxy, ++round);
      play.user += UserSeconds() - user;
      play.cpu += CpuSeconds() - cpu;
      play.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
      proxy.Save(false);
    }
    ProxyCosts() = clock.PerIteration(state);
    const auto n = static_cast<double>(state.iterations());
    PlayCosts() = Costs{play.wall / n, play.cpu / n, play.user / n};
  }
  Report(state, ProxyCosts(), rows);
  state.counters["play_cpu_us"] = PlayCosts().cpu * 1e6;
  state.counters["play_user_us"] = PlayCosts().user * 1e6;
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  fs::remove_all(dir);
}
BENCHMARK(BM_ProxySave)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The floor: the rows a round commits, the same table and settings, one transaction, one
// statement.
void BM_FloorTransaction(benchmark::State& state) {
  const std::vector<Row>& rows = RoundRows();
  auto dir = FreshDir("floor");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "floor.db").string().c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, Format::OpenPragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, Format::CreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the database");
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, Format::Upsert, -1, &insert, nullptr);

  const CostClock clock;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const Row& row : rows) {
      sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
      sqlite3_bind_int(insert, 2, static_cast<int>(row.kind));
      if (const int* i = std::get_if<int>(&row.value)) {
        sqlite3_bind_int64(insert, 3, *i);
      } else if (const float* f = std::get_if<float>(&row.value)) {
        sqlite3_bind_double(insert, 3, static_cast<double>(*f));
      } else {
        const auto& text = std::get<std::string>(row.value);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  const Costs floor = clock.PerIteration(state);
  Report(state, floor, rows.size());
  const Costs& proxy = ProxyCosts();
  if (proxy.wall > 0 && floor.wall > 0) state.counters["proxy_over_floor_wall"] = proxy.wall / floor.wall;
  if (proxy.cpu > 0 && floor.cpu > 0) state.counters["proxy_over_floor_cpu"] = proxy.cpu / floor.cpu;
  if (proxy.user > 0 && floor.user > 0) state.counters["proxy_over_floor_user"] = proxy.user / floor.user;
  // The save alone, the play's share taken out.
  const Costs& play = PlayCosts();
  if (floor.cpu > 0) state.counters["save_over_floor_cpu"] = (proxy.cpu - play.cpu) / floor.cpu;
  if (floor.user > 0) state.counters["save_over_floor_user"] = (proxy.user - play.user) / floor.user;

  sqlite3_finalize(insert);
  sqlite3_close(db);
  fs::remove_all(dir);
}
BENCHMARK(BM_FloorTransaction)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
