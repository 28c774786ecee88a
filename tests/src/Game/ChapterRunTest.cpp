// Whole runs of a chapter in the battle scene, played by the test bot on the simulated clock
// with the real content: the fight above, the claw board below, every buff choice between.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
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
    // A reload replaces the scene a frame later: wait for the new run driver, not the old one.
    const GameManager* before = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    Engine::SceneManager::LoadSceneAsync(SceneNames::Battle);
    auto loaded = [before] {
      return Engine::Object::FindFirstObjectOfType<RpgPanel>() != nullptr && GameManager::HasInstance() &&
             GameManager::Instance() != before;
    };
    for (int i = 0; i < 600 && !loaded(); ++i) Engine::Application::StepFrames(1, 1.0f / 60.0f);
    EXPECT_NE(Engine::Object::FindFirstObjectOfType<RpgPanel>(), nullptr) << "the battle scene has no stage";
    GameManager* game = GameManager::Instance();
    game->returnToMenuOverride = [this] { ++menus; };
    bot.Attach(*game);
    return game;
  }

  // Steps with the bot until `done` holds; false when the limit passed first.
  bool PlayUntil(RunBot& bot, const std::function<bool()>& done, float seconds = RunLimitSeconds) {
    return bot.PlayUntil(done, seconds);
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

// A chapter far beyond a new hero: the first battles are lost.
constexpr std::int64_t HardChapter = 5;

class ChapterLossTest : public ChapterRunTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChapterLossTest, ALostBattleOffersTheRevivesAllowedThenLoses) {
  const bool revive = GetParam();
  FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, 8);
  RunBot bot(input_, {.revive = revive});
  GameManager* game = LoadBattle(bot);
  game->StartRun(FirstHero, HardChapter, false);
  bot.PlayToEnd(RunLimitSeconds);

  ASSERT_EQ(bot.outcome(), RunBot::Outcome::Lost);
  const std::int32_t allowed = ChapterManager::Instance()->GetChapter(HardChapter)->MaxRevive;
  ASSERT_GT(allowed, 0);
  // Revived each time: every allowed revive is offered, then the next loss ends the run. Declined:
  // the first offer ends it.
  EXPECT_EQ(bot.revivesOffered(), revive ? allowed : 1);
  EXPECT_EQ(Snapshot().currentRevive, revive ? allowed : 0);
  EXPECT_EQ(Snapshot().gameState, GameState::Lose);
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  EXPECT_EQ(bot.log().back(), "result");
}

INSTANTIATE_TEST_SUITE_P(ReviveOrNot, ChapterLossTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Revived" : "Declined"; });

// A save point of the run: the state the snapshot is stored in and when it has been stored.
struct SavePoint {
  const char* name;
  GameState state;
  bool (*stored)(const GameManager&);
};

class ChapterResumeTest : public ChapterRunTest, public ::testing::WithParamInterface<SavePoint> {};

TEST_P(ChapterResumeTest, ARunStoppedAtASavePointResumesToTheEnd) {
  const SavePoint point = GetParam();
  FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, 8);
  RunBot first(input_);
  GameManager* game = LoadBattle(first);
  game->StartRun(FirstHero, FirstChapter, false);
  ASSERT_TRUE(PlayUntil(first, [&] {
    return Snapshot().currentWave >= 2 && Snapshot().gameState == point.state && point.stored(*GameManager::Instance());
  })) << "the run never reached " << point.name;
  first.Play(0.1f);
  first.LiftFinger();
  const auto storedCurrencies = Snapshot().BuffCurrencyCount;
  const auto storedRest = Snapshot().RestCollectionMap;

  // The app is gone: the scene goes, the live record is read back from the store.
  GameChapterDataManager::NewBattle();
  ASSERT_TRUE(GameChapterDataManager::LoadSavedBattle());
  EXPECT_EQ(Snapshot().gameState, point.state);
  RunBot second(input_);
  game = LoadBattle(second);
  const GameChapterData stored = Snapshot();
  game->ResumeRun(stored.heroId, stored.chapterId, stored.isTryHero);
  if (point.state == GameState::Puzzle) {
    ASSERT_TRUE(PlayUntil(second, [] { return PuzzleManager::Instance()->clawReady(); }, 30.0f));
    // The board's content by template is the one stored.
    EXPECT_EQ(Snapshot().RestCollectionMap, storedRest);
  }
  second.PlayToEnd(RunLimitSeconds);
  EXPECT_EQ(second.outcome(), RunBot::Outcome::Won) << "resumed at " << point.name;
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
}

INSTANTIATE_TEST_SUITE_P(
    EachSavePoint, ChapterResumeTest,
    ::testing::Values(SavePoint{"WaveCleared", GameState::RpgShow, [](const GameManager&) { return true; }},
                      SavePoint{"BoardReady", GameState::Puzzle,
                                [](const GameManager& g) { return g.puzzleManager && g.puzzleManager->clawReady(); }},
                      SavePoint{"ChoiceOpen", GameState::Rogue, [](const GameManager&) { return true; }},
                      SavePoint{"BattleAfterChoice", GameState::Rpg, [](const GameManager&) { return true; }}),
    [](const ::testing::TestParamInfo<SavePoint>& info) { return std::string(info.param.name); });

TEST_F(ChapterRunTest, FasterSpeedEndsTheChapterSoonerAndPauseFreezesOnlyTheRun) {
  FeatureManager::Instance()->SetFeatureTutorialStep(FeatureType::Battle, 8);
  std::int32_t index = 0;
  InGameManager::Instance()->GetGameSpeed(index);
  ASSERT_EQ(index, 0);
  RunBot slow(input_);
  GameManager* game = LoadBattle(slow);
  game->StartRun(FirstHero, FirstChapter, false);
  const float atSlow = slow.PlayToEnd(RunLimitSeconds);
  ASSERT_EQ(slow.outcome(), RunBot::Outcome::Won);

  InGameManager::Instance()->NextGameSpeed(index);  // 3
  RandomUtils::Seed(7);
  RunBot fast(input_);
  game = LoadBattle(fast);
  game->StartRun(FirstHero, FirstChapter, false);
  EXPECT_FLOAT_EQ(game->gameSpeed, 3.0f);

  // Mid-battle, paused: the fight stands still while plain time goes on.
  ASSERT_TRUE(PlayUntil(fast, [] { return Snapshot().gameState == GameState::Rpg && Snapshot().currentWave == 1; }));
  fast.Play(1.0f);
  const GameChapterData before = Snapshot();
  game->SetPaused(true);
  bool plainCallRan = false;
  SystemUtils::DelayCall([&] { plainCallRan = true; }, 1.0f);
  fast.Play(10.0f);
  EXPECT_TRUE(plainCallRan);
  EXPECT_EQ(Snapshot().heroHpNow, before.heroHpNow);
  EXPECT_EQ(Snapshot().currentBattleOfWave, before.currentBattleOfWave);
  EXPECT_EQ(Snapshot().gameState, GameState::Rpg);
  game->SetPaused(false);

  const float atFast = fast.PlayToEnd(RunLimitSeconds) + 11.0f;
  ASSERT_EQ(fast.outcome(), RunBot::Outcome::Won);
  EXPECT_LT(atFast, atSlow * 0.8f) << "at 3 the chapter took " << atFast << " s, at 1.5 " << atSlow << " s";
}

}  // namespace
