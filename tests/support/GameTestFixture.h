#pragma once
// The base of the game's test fixtures: every case starts as a fresh process would, with a
// fresh engine (no objects left), a fresh in-memory preference store, a set UTC clock, a
// seeded random stream and every manager's process-wide state put back; it collects what the
// game reports through its logging facade.
//
//   class FooTest : public GameTestFixture {};
//   TEST_F(FooTest, ...) { SetNow(...); ...; EXPECT_FALSE(Reported("no table")); }
//
// Static state of the managers (queues, hooks, the last run's result, badge rules) lives for
// the process, so ResetManagerStatics() puts all of it back, before and after every case. State
// that only a test file knows of registers its reset once, from that file:
//
//   static const bool kReset = GameTestFixture::RegisterStaticReset([] { Foo::Queue.clear(); });
//
// and every case of every fixture derived from this one, in every test file of the program,
// runs all registered resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdNetwork/DeviceScreen.h"
#include "AdNetwork/MainThreadQueue.h"
#include "AppLovinMax/MaxSdk.h"
#include "Analytics/AnalyticsService.h"
#include "Attribution/AttributionService.h"
#include "Billing/BillingStore.h"
#include "Core/Application.h"
#include "CrashReporting/CrashReporter.h"
#include "DataProxy/GameDataProxy.h"
#include "Device/DeviceServices.h"
#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"
#include "Framework/IAP/IAPManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Managers/RewardChannel.h"
#include "Framework/Managers/ServiceSettings.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/UI/HapticButton.h"
#include "Framework/UI/InputManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Main/AdEventHandler.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/MainController.h"
#include "PlayGames/PlayGamesPlatform.h"
#include "Review/ReviewFlow.h"
#include "Runtime/Clock.h"
#include "Runtime/DateTime.h"
#include "Runtime/SystemLanguage.h"
#include "Storage/PreferenceStore.h"
#include "TopOn/TopOnSdk.h"

class GameTestFixture : public ::testing::Test {
 public:
  struct Report {
    DebugUtils::Level level;
    std::string text;
  };

  // A monday noon, well inside a UTC day, so "today" tests do not straddle midnight.
  static Engine::DateTime DefaultNow() { return Engine::DateTime(2024, 3, 4, 12, 0, 0, Engine::DateTimeKind::Utc); }
  static constexpr std::uint64_t DefaultSeed = 20240304;

  // Adds a reset that every case runs with the managers' own; see the top of this file.
  static bool RegisterStaticReset(std::function<void()> reset) {
    StaticResets().push_back(std::move(reset));
    return true;
  }

  // Puts every manager's process-wide state back to that of a process start. Call it only with
  // no manager object up (after Engine::Application::Shutdown): a live manager may hold or
  // re-install what is put back here.
  static void ResetManagerStatics() {
    ChapterManager::PrevResult = ChapterManager::ResultNone;
    ActivityManager::PrevResult = 0;
    FeatureManager::UnlockToShow.clear();
    ProtagonistManager::LevelUpToShow = 0;
    GameChapterDataManager::data = GameChapterDataManager::Data{};
    // The managers supply their badge rules before main; a case may change them, so every case
    // starts from that first set (taken on the first call, from the first case's set-up).
    static const RedPointManager::ConditionMap supplied = RedPointManager::SuppliedConditions();
    RedPointManager::RestoreConditions(supplied);
    LogEventManager::Reset();
    AppsFlyerManager::Reset();
    Sdk::AttributionService::Get().Reset();
    // The outside services' stand-ins, and what they had posted for the next frame.
    Sdk::MainThreadQueue::Clear();
    Sdk::MaxSdk::Get().Reset();
    Sdk::TopOnSdk::Get().Reset();
    Sdk::DeviceScreen::Reset();
    Sdk::AnalyticsService::Get().Reset();
    Sdk::BillingStore::Get().Reset();
    Sdk::CrashReporter::Get().Reset();
    Sdk::DeviceServices::Get().Reset();
    Sdk::PlayGamesPlatform::Get().Reset();
    Sdk::ReviewFlow::Get().Reset();
    RewardChannel::Reset();
    // The ad manager's events and the ad handler's hooks, which the start scene installs.
    AdManager::ClearEvents();
    AdEventHandler::ResetHooks();
    ServiceSettings::Reset();
    HapticFeedbackGenerator::Reset();
    GameDataProxy::SetCloudSaveHook(nullptr);
    Framework::ProfileManager::SetVolumeOutput(nullptr);
    InputManager::ResetStatics();
    LocalizationManager::ResetStatics();
    EntityManager::DropHandedOver();
    // The machine's locale must not pick the language of a case.
    Engine::SystemLanguage::SetOverride("English");
    for (auto& reset : StaticResets()) reset();
  }

 protected:
  void SetUp() override {
    Engine::Application::Shutdown();
    ResetManagerStatics();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    clock_ = std::make_shared<Engine::ManualClock>(DefaultNow());
    Engine::Clock::Set(clock_);
    TimeUtils::RefreshTodayRange();
    RandomUtils::Seed(DefaultSeed);
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level != DebugUtils::Level::Log && level != DebugUtils::Level::Event) reports_.push_back({level, text});
    });
  }

  void TearDown() override {
    // Objects go first, the profile with its record: their destroy hooks may still read the
    // record, the clock and the store, and report.
    Engine::Application::Shutdown();
    ResetManagerStatics();
    DebugUtils::SetSink(nullptr);
    Engine::Clock::Set(nullptr);
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }

  Engine::ManualClock& Clock() { return *clock_; }
  void SetNow(const Engine::DateTime& now) {
    clock_->Set(now);
    TimeUtils::RefreshTodayRange();
  }
  void Advance(double seconds) {
    clock_->Advance(Engine::TimeSpan::FromSeconds(seconds));
    TimeUtils::RefreshTodayRange();
  }

  // Reports at or above warning level, in order.
  const std::vector<Report>& Reports() const { return reports_; }
  bool Reported(const std::string& fragment) const {
    return std::any_of(reports_.begin(), reports_.end(),
                       [&](const Report& r) { return r.text.find(fragment) != std::string::npos; });
  }
  int CountReports(DebugUtils::Level level) const {
    return static_cast<int>(
        std::count_if(reports_.begin(), reports_.end(), [level](const Report& r) { return r.level == level; }));
  }
  int CountErrors() const { return CountReports(DebugUtils::Level::Error) + CountReports(DebugUtils::Level::Exception); }

 private:
  static std::vector<std::function<void()>>& StaticResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
  }

  std::shared_ptr<Engine::ManualClock> clock_;
  std::vector<Report> reports_;
};
