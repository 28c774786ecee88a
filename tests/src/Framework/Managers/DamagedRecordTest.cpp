#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/EncryptUtils.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Storage/PreferenceStore.h"

// A real SQLite save with single entries damaged as a player's disk or an editor would damage
// them, then the game started on it as it starts: the record must survive one bad entry.

namespace {

namespace fs = std::filesystem;

std::string KeyOf(const std::string& property) {
  return EncryptUtils::Encrypt(BuildSettings::ProxyKeyPrefix() + property).value();
}

// Runs SQL on the save from a second connection, as another tool would; ?1 is the key.
void Sql(const std::string& path, const std::string& sql, const std::string& key) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  if (sqlite3_bind_parameter_count(s) >= 1) sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  const int changes = sqlite3_changes(db);
  sqlite3_finalize(s);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_DONE);
  ASSERT_EQ(changes, 1) << "the damage reached no entry: " << sql;
}

struct Damage {
  const char* name;
  std::string sql;  // ?1: the entry's key
};

class DamagedRecordTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    folder_ = fs::path(::testing::TempDir()) / ("damaged_record_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Engine::Application::Quit();
    ShutdownEngine();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    fs::remove_all(folder_);
    LifecycleFixture::TearDown();
  }

  // The game started on the save at path, up to its counted session, as a launch runs it.
  void Launch(const std::string& path) {
    Engine::Application::Quit();
    ShutdownEngine();
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(path));
    PlaceManagers(true);
    Engine::GameObject* host = Engine::GameObject::Create("Progression");
    Engine::Object::DontDestroyOnLoad(host);
    host->AddComponent<LootManager>();
    host->AddComponent<ChapterManager>();
    host->AddComponent<HeroManager>();
    host->AddComponent<EquipManager>();
    host->AddComponent<TalentManager>();
    Step(3);
  }
  // Ends the launch with everything saved and lets go of the file.
  void Close() {
    ASSERT_TRUE(Engine::PlayerPrefs::Flush());
    Engine::Application::Quit();
    ShutdownEngine();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }

  std::string Copy(const std::string& from, const std::string& name) {
    const fs::path to = folder_ / name;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to.string();
  }

  int ReportsWith(const std::string& text) {
    return static_cast<int>(std::count_if(Reports().begin(), Reports().end(),
                                          [&](const Report& r) { return r.text.find(text) != std::string::npos; }));
  }

  fs::path folder_;
};

}  // namespace

// The set-up mark damaged in each way a file meets: the record is kept (no second set-up, no
// second starter gift), the mark is rebuilt and that is reported once; the next start finds it.
TEST_F(DamagedRecordTest, ARecordWithoutItsSetUpMarkIsKeptAndTheMarkRebuilt) {
  const std::string clean = (folder_ / "clean.sqlite").string();
  Launch(clean);
  ASSERT_TRUE(Record().IsInit());
  Record().SetLevel(9);
  Record().SetCurrentChapter(5);
  Record().Persist(true);
  const std::int32_t gold = Record().Gold();
  const std::int32_t diamonds = Record().Diamond();
  ASSERT_GT(gold, 0) << "the starter gift holds gold";
  Close();

  std::string flipped = KeyOf("IsInit");
  flipped[0] = static_cast<char>(flipped[0] ^ 0x01);
  const std::vector<Damage> damages = {
      {"a bit flipped in its key", "UPDATE entries SET key = '" + flipped + "' WHERE key = ?1"},
      {"deleted", "DELETE FROM entries WHERE key = ?1"},
      {"of a kind the build does not know", "UPDATE entries SET kind = 9 WHERE key = ?1"},
      {"holding a text", "UPDATE entries SET value = 'garbage' WHERE key = ?1"},
      {"holding NULL", "UPDATE entries SET value = NULL WHERE key = ?1"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    const std::string save = Copy(clean, "damaged.sqlite");
    Sql(save, d.sql, KeyOf("IsInit"));
    const int before = ReportsWith("set-up mark");
    Launch(save);
    EXPECT_TRUE(Record().IsInit());
    EXPECT_EQ(Record().Level(), 9);
    EXPECT_EQ(Record().CurrentChapter(), 5);
    EXPECT_EQ(Record().Gold(), gold) << "a second starter gift";
    EXPECT_EQ(Record().Diamond(), diamonds);
    EXPECT_EQ(Record().CurrentSessionCount(), 2) << "the session is counted as an old player's";
    EXPECT_EQ(ReportsWith("set-up mark"), before + 1);
    Close();

    Launch(save);
    EXPECT_TRUE(Record().IsInit());
    EXPECT_EQ(Record().Level(), 9);
    EXPECT_EQ(ReportsWith("set-up mark"), before + 1) << "the rebuilt mark was saved";
    Close();
  }
}

// A fresh save and one whose only entries are those a pause before the first session writes
// are new players: they are set up, and nothing is reported.
TEST_F(DamagedRecordTest, ARecordWithoutSetUpEntriesIsANewPlayer) {
  const std::string save = (folder_ / "fresh.sqlite").string();
  {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(save));
    GameDataProxy proxy(std::make_unique<GameData>());
    proxy.SetLastAccessedDate(Clock().UtcNow());
    proxy.SetLastPauseTime(Clock().UtcNow());
    proxy.Persist(false);
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }
  Launch(save);
  EXPECT_TRUE(Record().IsInit());
  EXPECT_EQ(Record().Level(), 1);
  EXPECT_GT(Record().Gold(), 0) << "the starter gift";
  EXPECT_EQ(ReportsWith("set-up mark"), 0);
}

// An entry whose value does not decode as its property's kind reads as the property's default,
// reported once; it never unmasks into a number, and the other entries load as stored.
TEST_F(DamagedRecordTest, AnEntryThatDoesNotDecodeReadsAsItsDefault) {
  const std::string clean = (folder_ / "clean.sqlite").string();
  {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(clean));
    GameDataProxy proxy(std::make_unique<GameData>());
    proxy.SetGold(900);
    proxy.SetDiamond(40);
    proxy.SetMusicVolume(0.25f);
    proxy.SetIsMusic(false);
    ASSERT_TRUE(Engine::PlayerPrefs::Flush());
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }
  const GameData defaults;
  struct Case {
    Damage damage;
    const char* property;
    std::function<void(const GameDataProxy&)> check;
  };
  const std::vector<Case> cases = {
      {{"an int holding garbage text", "UPDATE entries SET value = 'x1z' WHERE key = ?1"}, "Gold",
       [&](const GameDataProxy& p) { EXPECT_EQ(p.Gold(), defaults.Gold); }},
      {{"an int entry of the text kind", "UPDATE entries SET kind = 3, value = 'abc' WHERE key = ?1"}, "Gold",
       [&](const GameDataProxy& p) { EXPECT_EQ(p.Gold(), defaults.Gold); }},
      {{"an int holding NULL", "UPDATE entries SET value = NULL WHERE key = ?1"}, "Gold",
       [&](const GameDataProxy& p) { EXPECT_EQ(p.Gold(), defaults.Gold); }},
      {{"an int beyond 32 bits", "UPDATE entries SET value = 1099511627776 WHERE key = ?1"}, "Gold",
       [&](const GameDataProxy& p) { EXPECT_EQ(p.Gold(), defaults.Gold); }},
      {{"a bool holding a real number", "UPDATE entries SET value = 2.5 WHERE key = ?1"}, "IsMusic",
       [&](const GameDataProxy& p) { EXPECT_EQ(p.IsMusic(), defaults.IsMusic); }},
      {{"a float holding a text", "UPDATE entries SET value = 'loud' WHERE key = ?1"}, "MusicVolume",
       [&](const GameDataProxy& p) { EXPECT_EQ(p.MusicVolume(), defaults.MusicVolume); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.name);
    const std::string save = Copy(clean, "damaged.sqlite");
    Sql(save, c.damage.sql, KeyOf(c.property));
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(save));
    const int before = ReportsWith(std::string("entry of ") + c.property);
    GameDataProxy proxy(std::make_unique<GameData>());
    proxy.LoadAll();
    c.check(proxy);
    EXPECT_EQ(ReportsWith(std::string("entry of ") + c.property), before + 1);
    EXPECT_EQ(proxy.Diamond(), 40) << "the other entries load";
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }
}
