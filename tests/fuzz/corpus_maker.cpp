// Writes the seed corpus of every fuzz harness: small valid inputs of the real shapes (the
// packed tables of content/, a populated record and its entries, run snapshots), so that
// fuzzing starts from what the loaders meet, not from nothing.
//   corpus_maker OUTPUT_FOLDER   (one folder per harness inside it)
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameData.h"
#include "Data/GameDataJson.h"
#include "DataProxy/GameDataProxy.h"
#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"
#include "Game/GameChapterData.h"
#include "Storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class Corpus {
 public:
  Corpus(const fs::path& root, const std::string& harness) : folder_(root / harness) {
    fs::create_directories(folder_);
  }
  void Add(const std::string& bytes) {
    std::ofstream(folder_ / ("seed_" + std::to_string(count_++)), std::ios::binary) << bytes;
  }
  // The harnesses that pick a target by their first byte.
  void Add(std::size_t index, const std::string& bytes) { Add(std::string(1, static_cast<char>(index)) + bytes); }
  int Count() const { return count_; }

 private:
  fs::path folder_;
  int count_ = 0;
};

std::unique_ptr<GameData> PopulatedRecord() {
  auto d = std::make_unique<GameData>();
  d->Nickname = "Seed Player";
  d->Gold = 12345;
  d->Level = 7;
  d->FirstOpenDate = Engine::DateTime(2026, 1, 2, 3, 4, 5, Engine::DateTimeKind::Utc);
  d->ItemCountMap.Add(101, 3);
  d->ItemCountMap.Add(203, 1);
  d->PosEquippedMap.Add(1, 11011);
  d->PackageBuyTimeMap.Add(4, Engine::DateTime(2026, 2, 1, 0, 0, 0, Engine::DateTimeKind::Utc));
  d->ActivityTaskUidMap.Add(1, {1, 2, 3});
  d->BattlePassPeriodBuyVipMap.Add(202601, {1, 2});
  d->CurrentSessionOfDay.Add("2026-2", 3);
  return d;
}

GameChapterData PopulatedRun() {
  GameChapterData run;
  run.Init();
  run.isInGame = true;
  run.gameState = GameState::Rogue;
  run.chapterId = 2;
  run.heroId = 3;
  run.currentWave = 4;
  run.heroHpNow = 55.5f;
  run.rollBuffList = std::vector<std::int64_t>{1001, 1005};
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: corpus_maker OUTPUT_FOLDER\n";
    return 2;
  }
  if (!BuildSettings::LoadFromFile(CLAWRUN_SETTINGS_FILE)) return 1;
  DebugUtils::SetSink(nullptr);
  const fs::path root(argv[1]);

  Corpus tables(root, "fuzz_table_loader");
  Corpus cipher(root, "fuzz_decrypt");
  const auto& all = EntityTables::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const fs::path source = fs::path(CLAWRUN_SOURCE_CONTENT_DIR) / "tables" / (all[i].name + ".json");
    TablePackResult packed = TablePacking::Pack(all[i], ReadFile(source), source.string());
    if (!packed.Ok()) {
      std::cerr << "corpus_maker: table " << all[i].name << " does not pack\n";
      return 1;
    }
    tables.Add(i, packed.plainText);
    if (i < 3) cipher.Add(TablePacking::Encipher(packed.plainText).value_or(""));
  }

  Corpus record(root, "fuzz_record_json");
  record.Add(GameDataJson::ToJson(GameData{}));
  record.Add(GameDataJson::ToJson(*PopulatedRecord()));

  // Every entry of a populated record as the store holds it: a text once deciphered (kind 0),
  // a number as its stored int (kind 1); and each number entry as a text too, the kind a
  // damaged entry may have.
  Corpus entries(root, "fuzz_preference_entry");
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  GameDataProxy proxy(PopulatedRecord());
  proxy.Save(false);
  for (std::size_t i = 0; i < GameDataProxy::PropertyCount; ++i) {
    const std::string& key = proxy.EntryKey(static_cast<GameDataProxy::PropertyId>(i));
    const std::string stored = Engine::PlayerPrefs::GetString(key, "");
    if (stored.empty()) {
      const auto bits = static_cast<std::uint32_t>(Engine::PlayerPrefs::GetInt(key, 0));
      std::string number(4, '\0');
      for (int b = 0; b < 4; ++b) number[b] = static_cast<char>((bits >> (8 * b)) & 0xFFu);
      entries.Add(i, std::string(1, '\1') + number);
      entries.Add(i, std::string(1, '\0') + std::to_string(bits));
      continue;
    }
    if (auto plain = DataUtils::GetString(key)) entries.Add(i, std::string(1, '\0') + *plain);
    cipher.Add(stored);
  }

  Corpus runs(root, "fuzz_run_snapshot");
  GameChapterData fresh;
  fresh.Init();
  for (const GameChapterData& run : {GameChapterData{}, fresh, PopulatedRun()}) {
    nlohmann::ordered_json j = run;
    runs.Add(j.dump());
  }

  std::cout << "corpus_maker: " << tables.Count() << " tables, " << entries.Count() << " entries, "
            << record.Count() << " records, " << runs.Count() << " runs, " << cipher.Count() << " cipher texts in "
            << root.string() << "\n";
  return 0;
}
