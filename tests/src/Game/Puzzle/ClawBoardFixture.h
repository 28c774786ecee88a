#pragma once
// The claw board as the battle scene holds it: the run driver, the in-game, feature and tutorial
// managers, a fresh run snapshot and the ClawBoard layout instanced on its own camera-space
// canvas, stepped headless on the simulated clock with the real physics.
//
//   class ClawRoundTest : public ClawBoardFixture {};
//   TEST_F(ClawRoundTest, ...) { MakeBoard(); Board()->SetupNewBoard(); Settle(); ... }
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Animation/FrameAnimator.h"
#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/Claw.h"
#include "Game/Puzzle/ClawCollection.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Physics/Collider2D.h"
#include "Physics/Physics2D.h"
#include "Physics/Rigidbody2D.h"
#include "Layout/LayoutTemplate.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/TutorialManager.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Render/Camera.h"
#include "UI/EventSystem.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/GameComponentTypes.h"

class ClawBoardFixture : public BattleFixture {
 protected:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  void SetUp() override {
    BattleFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    GameComponentTypes::DeclareAll();
    GameChapterDataManager::NewBattle();
    // Chapter 1 places no special items; the cases of specials say otherwise.
    Snapshot().chapterId = 1;
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    game_ = managers->AddComponent<GameManager>();
    managers->AddComponent<InGameManager>();
    managers->AddComponent<FeatureManager>();
    managers->AddComponent<TutorialManager>();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::Input::SetSource(&input_);
    // The scene's main camera, in whose view the board's canvas stands.
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    // Past the first-run guides unless a case says otherwise.
    FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, 8);
    InGameManager::Instance()->SetSpecialTutorialStep(2);
  }

  void TearDown() override {
    BattleFixture::TearDown();
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }

  // A tap of the player's finger at a screen point, handled in the next frame.
  void TapScreen(Engine::Vector2 at) {
    input_.Tap(at);
    Step(1);
  }

  // Instances the board (after any UseTable of the case).
  PuzzleManager* MakeBoard() {
    auto layout = Engine::LayoutTemplate::LoadNow("ClawBoard");
    EXPECT_NE(layout, nullptr);
    if (!layout) return nullptr;
    root_ = layout->Instantiate(nullptr);
    EXPECT_NE(root_.Get(), nullptr);
    board_ = root_ ? root_->GetComponentInChildren<PuzzleManager>() : nullptr;
    EXPECT_NE(board_.Get(), nullptr);
    Step(1);
    return board_.Get();
  }

  PuzzleManager* Board() { return board_.Get(); }
  Claw* TheClaw() { return board_->claw.Get(); }
  GameManager* Game() { return game_.Get(); }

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
  // Lets the items fall and come to rest.
  static void Settle() { StepSeconds(3.0f); }

  // Starts a round and steps until the claw is ready; the round's end sets roundDone.
  void StartRoundAndWait(std::int32_t wave = 1, bool resumed = false) {
    roundDone = false;
    readyCalls = 0;
    Board()->StartClawRound(wave, resumed, [this] { ++readyCalls; }, [this] { roundDone = true; });
    ASSERT_TRUE(StepUntil([this] { return Board()->clawReady(); }, 4.0f));
  }

  // A drop: press, hold for `holdSeconds` of real time, aim at the world x, release.
  void Drop(float worldX, float holdSeconds) {
    ASSERT_TRUE(Board()->BeginCharge());
    StepSeconds(holdSeconds);
    Board()->MoveClawX(worldX);
    Board()->ReleaseClaw();
  }

  // Steps until the catch has been settled and the claw is at rest again (or the round ended).
  bool WaitForTurnEnd(float seconds = 12.0f) {
    return StepUntil([this] { return roundDone || Board()->clawReady(); }, seconds);
  }

  // Currencies held, by the four claw currencies and Special.
  std::int32_t Held(BuffCurrency c) const { return game_->GetBuffCurrency(c); }
  std::int32_t HeldTotal() const {
    return Held(BuffCurrency::White) + Held(BuffCurrency::Green) + Held(BuffCurrency::Blue) +
           Held(BuffCurrency::Red) + Held(BuffCurrency::Special);
  }

  // The saved board content by template index.
  std::int32_t Rest(std::int32_t templateIndex) const {
    const auto& map = Snapshot().RestCollectionMap;
    const std::int32_t* n = map ? map->Find(templateIndex) : nullptr;
    return n ? *n : 0;
  }
  std::int32_t BoardCountByTemplate(std::int32_t templateIndex) {
    return Board()->CountOnBoard(Board()->collectionTmp[static_cast<std::size_t>(templateIndex)]->type);
  }

  // The world position of every item on the board, in spawn order.
  std::vector<Engine::Vector3> Positions() {
    std::vector<Engine::Vector3> out;
    for (const auto& item : Board()->collections()) {
      if (item) out.push_back(item->transform()->position());
    }
    return out;
  }

  bool roundDone = false;
  int readyCalls = 0;

 private:
  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
  Engine::Ref<Engine::GameObject> root_;
  Engine::Ref<PuzzleManager> board_;
  Engine::Ref<GameManager> game_;
};
