#pragma once
#include <unistd.h>
// The shared fixture of the progression tests: every case starts from a fresh engine (no
// manager objects left), a fresh in-memory preference store, a fresh player record installed as
// the live one, a set UTC clock and a seeded random stream, and it collects what the game
// reports through its logging facade.
//
//   class LootManagerTest : public ProgressionFixture {};
//   TEST_F(LootManagerTest, ...) { Record().SetGold(5); ... Clock().Advance(...); }
//
// Static state of the managers (queues, the last run's result) lives for the process, so it
// is put back here between cases. A manager with static state registers its reset once, from
// its test file:
//
//   static const bool kReset = ProgressionFixture::RegisterStaticReset([] { Foo::Queue.clear(); });
//
// and every progression case, in every test file of the program, runs all registered resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Assets/Resources.h"
#include "Core/Application.h"
#include "Data/GameData.h"
#include "DataProxy/GameDataProxy.h"
#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Runtime/Clock.h"
#include "Runtime/DateTime.h"
#include "Storage/PreferenceStore.h"

class ProgressionFixture : public ::testing::Test {
 public:
  struct Report {
    DebugUtils::Level level;
    std::string text;
  };

  // A monday noon, well inside a UTC day, so "today" tests do not straddle midnight.
  static Engine::DateTime DefaultNow() { return Engine::DateTime(2024, 3, 4, 12, 0, 0, Engine::DateTimeKind::Utc); }
  static constexpr std::uint64_t DefaultSeed = 20240304;

  static bool RegisterStaticReset(std::function<void()> reset) {
    StaticResets().push_back(std::move(reset));
    return true;
  }

 protected:
  void SetUp() override {
    Engine::Application::Shutdown();
    RunStaticResets();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    clock_ = std::make_shared<Engine::ManualClock>(DefaultNow());
    Engine::Clock::Set(clock_);
    TimeUtils::RefreshTodayRange();
    RandomUtils::Seed(DefaultSeed);
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level != DebugUtils::Level::Log && level != DebugUtils::Level::Event) reports_.push_back({level, text});
    });
    InstallRecord(std::make_unique<GameData>());
    // After the profile is up (it installs the cloud hook): every persist is counted instead.
    GameDataProxy::SetCloudSaveHook([this](GameData&, bool isForce) {
      ++(isForce ? forcedPersists_ : plainPersists_);
      return true;
    });
  }

  void TearDown() override {
    // Objects go first, the profile with its record: their destroy hooks may still read the
    // record and the clock.
    Engine::Application::Shutdown();
    RunStaticResets();
    GameDataProxy::SetCloudSaveHook(nullptr);
    DebugUtils::SetSink(nullptr);
    Engine::Clock::Set(nullptr);
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    RestoreContentRoot();
  }

  // The live record as every manager reaches it.
  GameDataProxy& Record() { return *LiveRecord(); }
  Engine::ManualClock& Clock() { return *clock_; }
  void SetNow(const Engine::DateTime& now) {
    clock_->Set(now);
    TimeUtils::RefreshTodayRange();
  }

  // The one place a record becomes the live one: handed to the profile, as a downloaded copy
  // is, so every manager reaches it through PlayerManager::PlayerData().
  void InstallRecord(std::unique_ptr<GameData> data) {
    Framework::ProfileManager::Instance()->SetGameData(std::make_unique<GameDataProxy>(std::move(data)));
  }
  GameDataProxy* LiveRecord() { return &PlayerManager::PlayerData(); }

  // Replaces one configuration table for this case with the given readable JSON (field names,
  // as in content/tables), leaving every other table as the build packed it. Call before the
  // first manager that reads the table comes up.
  void UseTable(const std::string& tableName, const std::string& plainJson) {
    if (overlayRoot_.empty()) MakeOverlay();
    const EntityTableInfo* info = EntityTables::Find(tableName);
    ASSERT_NE(info, nullptr) << "no table " << tableName;
    TablePackResult result = TablePacking::Pack(*info, plainJson, tableName + ".json");
    ASSERT_TRUE(result.Ok()) << "table " << tableName << ": " << result.errors.front().ToString();
    auto packed = TablePacking::Encipher(result.plainText);
    ASSERT_TRUE(packed.has_value()) << "table " << tableName << " does not encipher";
    auto path = std::filesystem::path(overlayRoot_) / (BuildSettings::TablePath(tableName) + ".txt");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << *packed;
  }

  // Persists of the record since the case began, with and without force (a forced one hands
  // the record to the cloud at once: every grant and first win ends with one).
  int ForcedPersists() const { return forcedPersists_; }
  int PlainPersists() const { return plainPersists_; }

  // Reports at or above warning level, in order.
  const std::vector<Report>& Reports() const { return reports_; }
  int CountReports(DebugUtils::Level level) const {
    return static_cast<int>(
        std::count_if(reports_.begin(), reports_.end(), [level](const Report& r) { return r.level == level; }));
  }
  bool Reported(const std::string& fragment) const {
    return std::any_of(reports_.begin(), reports_.end(),
                       [&](const Report& r) { return r.text.find(fragment) != std::string::npos; });
  }

 private:
  static std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
  }
  static void RunStaticResets() {
    ChapterManager::PrevResult = ChapterManager::ResultNone;
    FeatureManager::UnlockToShow.clear();
    ProtagonistManager::LevelUpToShow = 0;
    // The managers supply their badge rules before main; a case may change them, so every case
    // starts from that first set.
    static const RedPointManager::ConditionMap supplied = RedPointManager::SuppliedConditions();
    RedPointManager::RestoreConditions(supplied);
    LogEventManager::Reset();
    for (auto& reset : StaticResets()) reset();
  }


  // A per-case copy of the build's content folder that UseTable writes into.
  void MakeOverlay() {
    originalRoot_ = Engine::Resources::ContentRoot();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps two test runs of the same tree (or two trees) apart.
    auto root = std::filesystem::temp_directory_path() /
                ("clawrun_progression_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::copy(originalRoot_, root, std::filesystem::copy_options::recursive);
    overlayRoot_ = root.string();
    Engine::Resources::SetContentRoot(overlayRoot_);
  }
  void RestoreContentRoot() {
    if (overlayRoot_.empty()) return;
    Engine::Resources::SetContentRoot(originalRoot_);
    std::error_code ec;
    std::filesystem::remove_all(overlayRoot_, ec);
    overlayRoot_.clear();
  }

  std::shared_ptr<Engine::ManualClock> clock_;
  std::vector<Report> reports_;
  int forcedPersists_ = 0;
  int plainPersists_ = 0;
  std::string originalRoot_;
  std::string overlayRoot_;
};
