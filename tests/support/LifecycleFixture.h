#pragma once
// The fixture of the player-lifecycle tests (profile, sessions, features, protagonist, game
// speed, badges and the outside-service pieces they call). Every case starts from a fresh
// engine with the game's scenes registered, a fresh in-memory preference store, a set UTC
// clock, a seeded random stream, the attribution stand-in cleared and every static queue and
// hook of these managers put back; it collects what the game reports through its logging
// facade.
//
//   class SessionTest : public LifecycleFixture {};
//   TEST_F(SessionTest, ...) { PlaceManagers(); Step(2); EXPECT_TRUE(Record().IsInit()); }
//
// Managers are placed on one object kept across scene loads, the way the start scene holds
// them, so nothing is made on demand; Restart() simulates quitting and starting the app again
// on the same store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Attribution/AttributionService.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Social/SocialManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SessionManager.h"
#include "Main/MainController.h"
#include "Main/TutorialManager.h"
#include "Runtime/Clock.h"
#include "Runtime/DateTime.h"
#include "Scenes/GameScenes.h"
#include "Storage/PreferenceStore.h"

class LifecycleFixture : public ::testing::Test {
 public:
  struct Report {
    DebugUtils::Level level;
    std::string text;
  };

  // A monday noon, well inside a UTC day.
  static Engine::DateTime DefaultNow() { return Engine::DateTime(2024, 3, 4, 12, 0, 0, Engine::DateTimeKind::Utc); }
  static constexpr std::uint64_t DefaultSeed = 20240304;
  static constexpr float FrameSeconds = 1.0f / 60.0f;

 protected:
  void SetUp() override {
    Engine::Application::Shutdown();
    ResetStatics();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    clock_ = std::make_shared<Engine::ManualClock>(DefaultNow());
    Engine::Clock::Set(clock_);
    TimeUtils::RefreshTodayRange();
    RandomUtils::Seed(DefaultSeed);
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level != DebugUtils::Level::Log && level != DebugUtils::Level::Event) reports_.push_back({level, text});
    });
    GameScenes::RegisterAll();
  }

  void TearDown() override {
    Engine::Application::Shutdown();
    ResetStatics();
    // The badge conditions belong to their managers for the whole process: put back what a
    // case replaced.
    for (auto it = savedConditions_.rbegin(); it != savedConditions_.rend(); ++it) {
      RedPointManager::SetCondition(it->first, it->second);
    }
    savedConditions_.clear();
    DebugUtils::SetSink(nullptr);
    Engine::Clock::Set(nullptr);
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }

  // The object of the start scene that holds the managers, kept across scene loads. The profile
  // comes first: it loads the record from the store as it comes up.
  Engine::GameObject* PlaceProfile() {
    if (!managers_) {
      managers_ = Engine::GameObject::Create("Managers");
      Engine::Object::DontDestroyOnLoad(managers_);
      managers_->AddComponent<Framework::ProfileManager>();
      managers_->AddComponent<LocalizationManager>();
    }
    return managers_;
  }

  // Everything the start-up flow needs: the record's owner, the player manager (enabled from
  // the start), the managers it calls and the session counter.
  void PlaceManagers(bool withSession = true) {
    Engine::GameObject* host = PlaceProfile();
    host->AddComponent<SocialManager>();
    host->AddComponent<AdManager>();
    host->AddComponent<MainController>();
    host->AddComponent<TutorialManager>();
    host->AddComponent<InGameManager>();
    host->AddComponent<ProtagonistManager>();
    host->AddComponent<FeatureManager>();
    host->AddComponent<RedPointManager>();
    host->AddComponent<PlayerManager>();
    if (withSession) session_ = host->AddComponent<Framework::SessionManager>();
  }

  // Quits the app and starts it again on the same store: every object goes, the process-wide
  // state of a launch is put back, and the managers come up anew.
  void Restart(bool withSession = true) {
    Engine::Application::Quit();
    ShutdownEngine();
    PlaceManagers(withSession);
  }

  // A fresh engine and fresh process-wide state, on the same store; nothing placed.
  void ShutdownEngine() {
    Engine::Application::Shutdown();
    ResetStatics();
    managers_ = nullptr;
    session_ = nullptr;
    GameScenes::RegisterAll();
  }

  void Step(int frames = 1) { Engine::Application::StepFrames(frames, FrameSeconds); }

  GameDataProxy& Record() { return PlayerManager::PlayerData(); }
  Engine::ManualClock& Clock() { return *clock_; }
  void SetNow(const Engine::DateTime& now) {
    clock_->Set(now);
    TimeUtils::RefreshTodayRange();
  }
  void Advance(double seconds) {
    clock_->Advance(Engine::TimeSpan::FromSeconds(seconds));
    TimeUtils::RefreshTodayRange();
  }
  Framework::SessionManager* Session() const { return session_; }

  // Supplies a badge's condition for this case only.
  void OverrideCondition(RedPointType type, RedPointManager::Condition condition) {
    savedConditions_.emplace_back(type, RedPointManager::GetCondition(type));
    RedPointManager::SetCondition(type, std::move(condition));
  }

  const std::vector<Report>& Reports() const { return reports_; }
  bool Reported(const std::string& fragment) const {
    return std::any_of(reports_.begin(), reports_.end(),
                       [&](const Report& r) { return r.text.find(fragment) != std::string::npos; });
  }
  int CountErrors() const {
    return static_cast<int>(std::count_if(reports_.begin(), reports_.end(), [](const Report& r) {
      return r.level == DebugUtils::Level::Error || r.level == DebugUtils::Level::Exception;
    }));
  }

  // Names of the events the attribution stand-in received, in order.
  static std::vector<std::string> SentEvents() {
    std::vector<std::string> names;
    for (const auto& e : Sdk::AttributionService::Get().Events()) names.push_back(e.Name);
    return names;
  }

 private:
  static void ResetStatics() {
    FeatureManager::UnlockToShow.clear();
    ProtagonistManager::LevelUpToShow = 0;
    ChapterManager::PrevResult = 0;
    LogEventManager::Reset();
    AppsFlyerManager::Reset();
    Sdk::AttributionService::Get().Reset();
    HapticFeedbackGenerator::Reset();
    GameDataProxy::SetCloudSaveHook(nullptr);
    MainController::SetShowSplashHook(nullptr);
    MainController::SetMenuMusicHook(nullptr);
  }

  std::shared_ptr<Engine::ManualClock> clock_;
  std::vector<Report> reports_;
  Engine::GameObject* managers_ = nullptr;
  Framework::SessionManager* session_ = nullptr;
  std::vector<std::pair<RedPointType, RedPointManager::Condition>> savedConditions_;
};
