// What the proxy's full save costs against the plainest way to put the same number of rows
// into SQLite: one transaction with one prepared statement.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Data/GameData.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/Utils/DebugUtils.h"
#include "Storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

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

double& ProxyNanosPerSave() {
  static double value = 0;
  return value;
}

void BM_ProxySave(benchmark::State& state) {
  DebugUtils::SetSink(nullptr);
  auto dir = FreshDir("proxy");
  Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore((dir / "prefs.db").string()));
  GameDataProxy proxy(PopulatedRecord());
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) proxy.Save(false);
  auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  ProxyNanosPerSave() = elapsed / static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(GameDataProxy::PropertyCount);
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  fs::remove_all(dir);
}
BENCHMARK(BM_ProxySave)->Unit(benchmark::kMicrosecond);

// The floor: the same number of rows (with values of a similar size) in one transaction.
void BM_DirectSqliteTransaction(benchmark::State& state) {
  auto dir = FreshDir("direct");
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "direct.db").string().c_str(), &db) != SQLITE_OK) {
    state.SkipWithError("cannot open the database");
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value BLOB)", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);

  const auto rows = static_cast<int>(GameDataProxy::PropertyCount);
  const std::string value(64, 'v');
  std::vector<std::string> keys;
  for (int i = 0; i < rows; ++i) keys.push_back("key-" + std::to_string(i));

  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& key : keys) {
      sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  double direct = elapsed / static_cast<double>(state.iterations());
  state.counters["rows"] = rows;
  if (ProxyNanosPerSave() > 0 && direct > 0) state.counters["proxy_over_direct"] = ProxyNanosPerSave() / direct;

  sqlite3_finalize(insert);
  sqlite3_close(db);
  fs::remove_all(dir);
}
BENCHMARK(BM_DirectSqliteTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
