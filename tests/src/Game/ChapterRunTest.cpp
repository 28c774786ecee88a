// Whole runs of a chapter in the battle scene, played by the test bot on the simulated clock
// with the real content: the fight above, the claw board below, every buff choice between.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rogue/RogueManager.h"
#include "Game/Rpg/RpgManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Main/TutorialManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "RunBot.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"

namespace {

constexpr std::int64_t FirstChapter = 1;
constexpr std::int64_t FirstHero = 1;
// Far more simulated time than a chapter takes: a run that stalls fails instead of hanging.
constexpr float RunLimitSeconds = 1800.0f;

class ChapterRunTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    Engine::Input::SetSource(&input_);
    RandomUtils::Seed(7);
    GameScenes::RegisterAll();
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    Engine::Object::DontDestroyOnLoad(managers);
    // First, and kept across the scene load: the managers' tables live in it.
    managers->AddComponent<EntityManager>();
    managers->AddComponent<LocalizationManager>();
    managers->AddComponent<ResourceManager>();
    managers->AddComponent<ChapterManager>();
    managers->AddComponent<HeroManager>();
    managers->AddComponent<EquipManager>();
    managers->AddComponent<TalentManager>();
    managers->AddComponent<BlessingManager>();
    managers->AddComponent<BattlePassManager>();
    managers->AddComponent<ActivityManager>();
    managers->AddComponent<InGameManager>();
    managers->AddComponent<FeatureManager>();
    managers->AddComponent<TutorialManager>();
    managers->AddComponent<ShopManager>();
    managers->AddComponent<AdManager>();
  }

  void TearDown() override {
    BattleFixture::TearDown();
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }

  // Loads the battle scene and hands the run's screens to the bot.
  GameManager* LoadBattle(RunBot& bot) {
    Engine::SceneManager::LoadSceneAsync(SceneNames::Battle);
    for (int i = 0; i < 600 && !Engine::Object::FindFirstObjectOfType<RpgPanel>(); ++i)
      Engine::Application::StepFrames(1, 1.0f / 60.0f);
    EXPECT_NE(Engine::Object::FindFirstObjectOfType<RpgPanel>(), nullptr) << "the battle scene has no stage";
    GameManager* game = GameManager::Instance();
    game->returnToMenuOverride = [this] { ++menus; };
    bot.Attach(*game);
    return game;
  }

  Engine::NullInputSource input_;
  Engine::NullRenderer renderer_;
  int menus = 0;
};

TEST_F(ChapterRunTest, ANewPlayerWinsTheFirstChapterWithClawAndBuffs) {
  FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, 8);
  RunBot bot(input_, {.pick = RunBot::Pick::Strongest});
  GameManager* game = LoadBattle(bot);
  game->StartRun(FirstHero, FirstChapter, false);
  bot.PlayToEnd(RunLimitSeconds);

  EXPECT_EQ(bot.outcome(), RunBot::Outcome::Won) << "wave " << Snapshot().currentWave + 1 << ", state "
                                                 << static_cast<int>(Snapshot().gameState);
  EXPECT_GT(bot.drops(), 0) << "no claw was dropped";
  EXPECT_GT(bot.buffsTaken(), 0);
  EXPECT_EQ(Snapshot().gameState, GameState::Win);
  // The result's bookkeeping is done: nothing is left to resume.
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  EXPECT_FALSE(Snapshot().isInGame);
}

}  // namespace
