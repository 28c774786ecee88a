#include "Game/GameManager.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Tween/Tweens.h"

namespace {

class GameManagerTest : public BattleFixture {
 protected:
  static constexpr float Frame = 1.0f / 60.0f;
  static void StepSeconds(float seconds) {
    Engine::Application::StepFrames(static_cast<int>(seconds / Frame + 0.5f), Frame);
  }
  GameManager* Manager() { return GameManager::Instance(); }
};

TEST_F(GameManagerTest, RegisteredTweensFollowTheSpeedAndOthersDoNot) {
  Manager()->gameSpeed = 3.0f;
  bool registeredDone = false;
  bool plainDone = false;
  GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 3.0f).OnComplete([&] { registeredDone = true; }));
  Engine::Tweens::Value(0, 1, 3.0f).OnComplete([&] { plainDone = true; });

  StepSeconds(1.1f);
  EXPECT_TRUE(registeredDone);
  EXPECT_FALSE(plainDone);
  // A completed tween leaves the registry.
  EXPECT_EQ(Manager()->RegisteredTweenCount(), 0u);
}

TEST_F(GameManagerTest, PauseFreezesRegisteredTweensAndResumeGoesOn) {
  float value = 0.0f;
  GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 1.0f, [&](float v) { value = v; }));
  StepSeconds(0.5f);
  const float atPause = value;
  Manager()->gameSpeed = 0.0f;
  Manager()->ApplyGameSpeed();
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(value, atPause);

  Manager()->gameSpeed = 1.5f;
  Manager()->ApplyGameSpeed();
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(GameManagerTest, KilledTweensStayRegisteredUntilTheRunEnds) {
  Engine::Tween tween = GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 5.0f));
  tween.Kill();
  EXPECT_EQ(Manager()->RegisteredTweenCount(), 1u);

  bool killedByReturn = false;
  GameExtension::RegisterTween(Engine::Tweens::Value(0, 1, 5.0f)).OnKill([&] { killedByReturn = true; });
  bool menuLoaded = false;
  Manager()->returnToMenuOverride = [&] { menuLoaded = true; };
  Manager()->ReturnToMenu();
  EXPECT_TRUE(killedByReturn);
  EXPECT_TRUE(menuLoaded);
  EXPECT_EQ(Manager()->RegisteredTweenCount(), 0u);
}

TEST_F(GameManagerTest, SkeletonsTakeTheSpeedAndDestroyedOnesAreSkipped) {
  Manager()->gameSpeed = 3.0f;
  auto* kept = Engine::GameObject::Create("kept")->AddComponent<Engine::SkeletonAnimation>();
  auto* gone = Engine::GameObject::Create("gone")->AddComponent<Engine::SkeletonAnimation>();
  GameExtension::RegisterSkeleton(kept);
  GameExtension::RegisterSkeleton(gone);
  EXPECT_FLOAT_EQ(kept->timeScale(), 3.0f);

  Engine::Object::Destroy(gone->gameObject());
  Engine::Application::StepFrames(1, Frame);
  Manager()->gameSpeed = 1.5f;
  Manager()->ApplyGameSpeed();
  EXPECT_FLOAT_EQ(kept->timeScale(), 1.5f);
}

TEST_F(GameManagerTest, CurrenciesAreGainedInFullAndSpentNoFurtherThanHeld) {
  GameChapterDataManager::NewBattle();
  Manager()->AddBuffCurrency(BuffCurrency::Red, 4);
  Manager()->AddBuffCurrency(BuffCurrency::White, 2);
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::Red, 3), 3);
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::Red, 3), 1);
  EXPECT_EQ(Manager()->SpendBuffCurrency(BuffCurrency::Blue, 1), 0);

  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::Red), 0);
  EXPECT_EQ(Manager()->GetBuffCurrency(BuffCurrency::White), 2);
  // What the run gained is never reduced by spending.
  const auto& gained = *Snapshot().ChapterCollectCurrencyCount;
  EXPECT_EQ(*gained.Find(static_cast<std::int32_t>(BuffCurrency::Red)), 4);
  EXPECT_EQ(*gained.Find(static_cast<std::int32_t>(BuffCurrency::White)), 2);
}

}  // namespace
