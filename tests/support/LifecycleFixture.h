#pragma once
// The fixture of the player-lifecycle tests (profile, sessions, features, protagonist, game
// speed, badges and the outside-service pieces they call): the common game fixture (fresh
// engine, store, clock, seed, every manager's process-wide state put back, reports collected)
// with the game's scenes registered.
//
//   class SessionTest : public LifecycleFixture {};
//   TEST_F(SessionTest, ...) { PlaceManagers(); Step(2); EXPECT_TRUE(Record().IsInit()); }
//
// Managers are placed on one object kept across scene loads, the way the start scene holds
// them, so nothing is made on demand; Restart() simulates quitting and starting the app again
// on the same store.
#include <string>
#include <utility>
#include <vector>

#include "Attribution/AttributionService.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Social/SocialManager.h"
#include "GameTestFixture.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SessionManager.h"
#include "Main/MainController.h"
#include "Main/TutorialManager.h"
#include "Scenes/GameScenes.h"

class LifecycleFixture : public GameTestFixture {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    GameScenes::RegisterAll();
  }

  void TearDown() override {
    overrides_.clear();
    GameTestFixture::TearDown();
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
    ResetManagerStatics();
    // A badge rule supplied for the case stays through its restarts.
    for (const auto& [type, condition] : overrides_) RedPointManager::SetCondition(type, condition);
    managers_ = nullptr;
    session_ = nullptr;
    GameScenes::RegisterAll();
  }

  void Step(int frames = 1) { Engine::Application::StepFrames(frames, FrameSeconds); }

  GameDataProxy& Record() { return PlayerManager::PlayerData(); }
  Framework::SessionManager* Session() const { return session_; }

  // Supplies a badge's condition for this case only (the common reset puts the managers' own
  // back after it).
  void OverrideCondition(RedPointType type, RedPointManager::Condition condition) {
    overrides_.emplace_back(type, condition);
    RedPointManager::SetCondition(type, std::move(condition));
  }

  // Names of the events the attribution stand-in received, in order.
  static std::vector<std::string> SentEvents() {
    std::vector<std::string> names;
    for (const auto& e : Sdk::AttributionService::Get().Events()) names.push_back(e.Name);
    return names;
  }

 private:
  Engine::GameObject* managers_ = nullptr;
  Framework::SessionManager* session_ = nullptr;
  std::vector<std::pair<RedPointType, RedPointManager::Condition>> overrides_;
};
