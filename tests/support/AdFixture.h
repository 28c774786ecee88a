#pragma once
// The fixture of the ad tests: the player-lifecycle fixture with the ad manager, its adapters,
// the ad event handler and the managers they read or feed (a granted video counts for the pass
// tasks), on fresh stand-ins of both networks.
//
//   class FooTest : public AdFixture {};
//   TEST_F(FooTest, ...) { StartAds(); Show...; Run(2); EXPECT_EQ(Answers(), ...); }
//
// Run steps simulated frames of a tenth of a second, so the networks' load delays and play
// times and the game clock of the cooldowns pass as they would on a device.
#include <string>
#include <vector>

#include "AdNetwork/DeviceScreen.h"
#include "AdNetwork/MainThreadQueue.h"
#include "AppLovinMax/MaxSdk.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/MobileAds/AppLovinAdsSettings.h"
#include "LifecycleFixture.h"
#include "Main/AdEventHandler.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "TopOn/TopOnSdk.h"

class AdFixture : public LifecycleFixture {
 protected:
  // A case may have replaced the build settings; the next one reads them afresh.
  void TearDown() override {
    LifecycleFixture::TearDown();
    BuildSettings::Reset();
  }

  // Places the managers, lets both networks start and every format load.
  AdManager& StartAds() {
    PlaceManagers(false);
    Engine::GameObject* host = AdManager::Instance()->gameObject();
    host->AddComponent<ChapterManager>();
    host->AddComponent<BattlePassManager>();
    host->AddComponent<AdEventHandler>();
    Run(3.0f);
    return Ads();
  }

  static AdManager& Ads() { return *AdManager::Instance(); }
  static Sdk::MaxSdk& Max() { return Sdk::MaxSdk::Get(); }
  static Sdk::TopOnSdk& TopOn() { return Sdk::TopOnSdk::Get(); }

  static void Run(float seconds) {
    for (float t = 0.0f; t + 1e-4f < seconds; t += 0.1f) Engine::Application::Step(0.1f);
  }

  // The ad unit id of an extra rewarded unit, as the build settings give it.
  static std::string UnitId(RvUnitType unit) {
    for (const auto& u : AppLovinAdsSettings::Load().rvUnitIdList_android)
      if (u.unit == static_cast<int>(unit)) return u.unitId;
    return {};
  }

  // Asks for a revive video (Common, with fallback); its answers are collected in order.
  void AskRevive(MediationType mediation = MediationType::Common, bool fallback = true) {
    Ads().ShowRewardedUnit(RvUnitType::Revive, RvLogType::Revive, [this](bool ok) { answers_.push_back(ok); },
                           mediation, fallback);
  }
  const std::vector<bool>& Answers() const { return answers_; }
  void ClearAnswers() { answers_.clear(); }

 private:
  std::vector<bool> answers_;
};
