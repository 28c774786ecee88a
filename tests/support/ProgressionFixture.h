#pragma once
// The shared fixture of the progression tests: the common game fixture (fresh engine, store,
// clock, seed, every manager's process-wide state put back, reports collected) with a fresh
// player record installed as the live one and every persist of it counted.
//
//   class LootManagerTest : public ProgressionFixture {};
//   TEST_F(LootManagerTest, ...) { Record().SetGold(5); ... Clock().Advance(...); }
//
// State that only a test file knows of registers its reset with the common fixture
// (ProgressionFixture::RegisterStaticReset(...) reaches the same registry).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "Assets/Resources.h"
#include "Data/GameData.h"
#include "DataProxy/GameDataProxy.h"
#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"
#include "Framework/Managers/ProfileManager.h"
#include "GameTestFixture.h"
#include "Main/GameManager/PlayerManager.h"

class ProgressionFixture : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    InstallRecord(std::make_unique<GameData>());
    // After the profile is up (it installs the cloud hook): every persist is counted instead.
    GameDataProxy::SetCloudSaveHook([this](GameData&, bool isForce) {
      ++(isForce ? forcedPersists_ : plainPersists_);
      return true;
    });
  }

  void TearDown() override {
    GameTestFixture::TearDown();
    RestoreContentRoot();
  }

  // The live record as every manager reaches it.
  GameDataProxy& Record() { return *LiveRecord(); }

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

 private:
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

  int forcedPersists_ = 0;
  int plainPersists_ = 0;
  std::string originalRoot_;
  std::string overlayRoot_;
};
