#pragma once
// The mini-game frame as the battle's popup holder shows it: the ad fixture's managers (so a
// retry plays a rewarded video of the stand-in network) and the MiniGamePanel layout on a
// screen canvas, stepped headless on the simulated clock. The tower loads no skeletons here
// (no catalogue in the scene): its elements keep their stand-in pictures and play their steps
// on the same timers.
//
//   class FooTest : public MiniGameFixture {};
//   TEST_F(FooTest, ...) { MakePanel(); Open(1); ASSERT_TRUE(WaitTowerReady()); ... }
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "AdFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Mini/MiniGameManager.h"
#include "Game/Mini/MiniGamePanel.h"
#include "Layout/LayoutTemplate.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/GameComponentTypes.h"
#include "UI/Canvas.h"

class MiniGameFixture : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    GameComponentTypes::DeclareAll();
    StartAds();
    Max().settings.RewardedSeconds = 1.0f;
  }

  void TearDown() override {
    AdFixture::TearDown();
    Engine::Screen::SetRenderer(nullptr);
  }

  MiniGamePanel* MakePanel() {
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    screen->AddComponent<Engine::RectTransform>();
    screen->AddComponent<Engine::Canvas>();
    Engine::GameObject::Create("MiniGames")->AddComponent<MiniGameManager>();
    auto layout = Engine::LayoutTemplate::LoadNow("MiniGamePanel");
    EXPECT_NE(layout, nullptr);
    if (!layout) return nullptr;
    Engine::GameObject* root = layout->Instantiate(screen);
    panel_ = root ? root->GetComponent<MiniGamePanel>() : nullptr;
    EXPECT_NE(panel_.Get(), nullptr);
    // The battle keeps the overlay hidden until a mini game opens.
    if (root) root->SetActive(false);
    Step(1);
    return panel_.Get();
  }

  // Opens a game; the continuations are counted.
  void Open(std::int64_t id) {
    Panel()->OpenMiniGame(id, [this] { ++wins; }, [this] { ++fails; });
  }

  MiniGamePanel* Panel() { return panel_.Get(); }
  MiniGame3Manager* Tower() { return panel_->miniGame3.Get(); }
  MiniGame4Manager* Pipes() { return panel_->miniGame4.Get(); }
  static MiniGameManager* Games() { return MiniGameManager::Instance(); }

  bool Shown(const Engine::Transform* t) const { return t != nullptr && t->gameObject()->activeSelf(); }
  bool WinShown() { return Shown(Panel()->winPanel.Get()); }
  bool ReviveShown() { return Shown(Panel()->revivePanel.Get()); }
  bool SkipShown() { return Shown(Panel()->skipPanel.Get()); }
  bool PanelShown() { return Panel()->gameObject()->activeSelf(); }

  static void Step(int frames) { Engine::Application::StepFrames(frames, FrameSeconds); }
  static void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / FrameSeconds))); }
  // Steps until `done` holds or `seconds` have passed; true when it held.
  static bool StepUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / FrameSeconds));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step(1);
    }
    return done();
  }

  bool WaitTowerReady(float seconds = 3.0f) {
    return StepUntil([this] { return Tower()->inputOn && Tower()->ready; }, seconds);
  }
  bool WaitPipesRunning(float seconds = 3.0f) {
    return StepUntil([this] { return Pipes()->running && !Pipes()->rotating; }, seconds);
  }

  // A tap on a room as the player's finger gives it, then the tower's whole sequence.
  void TapRoom(MiniGame3RoomPanel* room) {
    ASSERT_NE(room, nullptr);
    room->OnClick();
    StepUntil([this] { return Tower()->ready || Tower()->HasResult(); }, 20.0f);
  }

  // Plays the tower as a bot: the winning room each time, until a result.
  void SolveTower() {
    for (int moves = 0; moves < 32 && !Tower()->HasResult(); ++moves) {
      MiniGame3RoomPanel* next = Tower()->NextWinningRoom();
      ASSERT_NE(next, nullptr) << "the tower has a winning way from here";
      TapRoom(next);
    }
    ASSERT_TRUE(Tower()->HasResult());
  }

  // Taps the pipes as a bot until the board is solved; the end sequence is left to run.
  void SolvePipes() {
    for (int taps = 0; taps < 200; ++taps) {
      if (!Pipes()->running) return;
      MiniGame4Element* tile = Pipes()->NextSolvingTap();
      ASSERT_NE(tile, nullptr) << "the board can be solved";
      tile->OnClick();
      StepUntil([this] { return !Pipes()->rotating; }, 2.0f);
      Step(1);
    }
    FAIL() << "the bot did not solve the board";
  }

  // A retry video with the outcome given; steps until the network has answered.
  void Retry(Sdk::ShowOutcome outcome) {
    Max().ScriptShow(UnitId(RvUnitType::Revive), outcome);
    Panel()->OnClickRevive();
    Run(Max().settings.RewardedSeconds + 1.0f);
    Run(2.0f);  // the unit loads again
  }

  int wins = 0;
  int fails = 0;

 private:
  Engine::NullRenderer renderer_;
  Engine::Ref<MiniGamePanel> panel_;
};
