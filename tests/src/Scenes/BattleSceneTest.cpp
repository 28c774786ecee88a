#include <gtest/gtest.h>

#include <memory>

#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Framework/Managers/EntityManager.h"
#include "Core/SceneManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rpg/AttackPanel.h"
#include "Game/Rpg/CharacterPanel.h"
#include "Game/Rpg/RpgBgResourceManager.h"
#include "Game/Rpg/RpgEnemySpineResourceManager.h"
#include "Game/Rpg/RpgHeroSpineResourceManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "LifecycleFixture.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/SceneNames.h"

namespace {

class BattleSceneTest : public LifecycleFixture {};

// The fight finds its stage, layers and catalogues in the scene, wired, none made on demand.
TEST_F(BattleSceneTest, TheSceneHoldsTheWiredStage) {
  // The tables' owner comes with the start scene, kept across loads; the claw board reads them.
  Engine::GameObject* tables = Engine::GameObject::Create("Tables");
  tables->AddComponent<EntityManager>();
  Engine::Object::DontDestroyOnLoad(tables);
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Battle));
  Step(2);
  auto* panel = Engine::Object::FindFirstObjectOfType<RpgPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->img1.Get(), nullptr);
  EXPECT_NE(panel->img2.Get(), nullptr);
  EXPECT_NE(panel->heroPos.Get(), nullptr);
  EXPECT_NE(panel->windSpine.Get(), nullptr);
  ASSERT_EQ(panel->summonPosArray.size(), 3u);
  ASSERT_GE(panel->enemyPosArray.size(), 4u);
  for (const auto& slot : panel->enemyPosArray) EXPECT_NE(slot.Get(), nullptr);
  auto* layers = Engine::Object::FindFirstObjectOfType<CharacterPanel>();
  ASSERT_NE(layers, nullptr);
  EXPECT_NE(layers->top.Get(), nullptr);
  EXPECT_NE(layers->mid.Get(), nullptr);
  EXPECT_NE(layers->bot.Get(), nullptr);
  EXPECT_NE(Engine::Object::FindFirstObjectOfType<AttackPanel>(), nullptr);
  EXPECT_NE(RpgBgResourceManager::ExistingInstance(), nullptr);
  EXPECT_NE(RpgEnemySpineResourceManager::ExistingInstance(), nullptr);
  EXPECT_NE(RpgHeroSpineResourceManager::ExistingInstance(), nullptr);
  EXPECT_NE(GameManager::ExistingInstance(), nullptr);
  // The claw board below the fight, its panel and the stage's wired to the run driver.
  ASSERT_NE(PuzzleManager::ExistingInstance(), nullptr);
  EXPECT_NE(GameManager::Instance()->screens.puzzlePanel.Get(), nullptr);
  EXPECT_NE(GameManager::Instance()->screens.rpgPanel.Get(), nullptr);
  EXPECT_FALSE(Reported("No instance was placed")) << "every manager the stage needs is placed";
  // The enemy slots use all three rows, so every layer gets fighters.
  bool above = false, at = false, below = false;
  for (const auto& slot : panel->enemyPosArray) {
    const float y = slot->anchoredPosition().y;
    above = above || y > CharacterPanel::MidRowY;
    at = at || y == CharacterPanel::MidRowY;
    below = below || y < CharacterPanel::MidRowY;
  }
  EXPECT_TRUE(above && at && below);
  EXPECT_FLOAT_EQ(panel->heroPos->anchoredPosition().y, CharacterPanel::MidRowY);
}

// A chapter's background already kept from an earlier battle comes at once; nothing of the
// stage's own loading may cover it afterwards.
TEST_F(BattleSceneTest, AKeptBackgroundSetAtOnceStaysShown) {
  Engine::NullRenderer renderer;
  Engine::Screen::SetRenderer(&renderer);
  Engine::GameObject* kept = Engine::GameObject::Create("Kept");
  Engine::Object::DontDestroyOnLoad(kept);
  auto* resources = kept->AddComponent<ResourceManager>();
  std::shared_ptr<const ResourceManager::Texture> second;
  resources->LoadTexture(AssetReference{"backgrounds/battle_2.png"}, [&](auto t) { second = t; });
  Step(2);
  ASSERT_NE(second, nullptr);

  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Battle));
  Step(1);
  auto* panel = Engine::Object::FindFirstObjectOfType<RpgPanel>();
  ASSERT_NE(panel, nullptr);
  RpgChapterEntity chapter;
  chapter.Id = 2;
  chapter.BgId = 2;
  int done = 0;
  panel->LoadBattleBackground(chapter, [&] { ++done; });
  EXPECT_EQ(done, 1) << "a kept background answers at once";
  Step(5);
  EXPECT_EQ(panel->img1->texture(), second);
  EXPECT_EQ(panel->img2->texture(), second);
  EXPECT_TRUE(panel->img1->enabled());
  Engine::Application::Shutdown();
  Engine::Screen::SetRenderer(nullptr);
}

}  // namespace
