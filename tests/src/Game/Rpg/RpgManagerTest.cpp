// The wave fight driven whole: the battle scene built headless with the real stage and actor
// views, tables of our own for exact numbers, a fixed seed, and the simulated clock stepped
// frame by frame. What a fighter did is read off its logic HP, sampled every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/RectTransform.h"
#include "Core/SceneManager.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/RpgManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "Game/Rpg/SummonTrans.h"
#include "Main/AudioHandler.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"

namespace {

// Frames of an exactly representable length, so sums of frame times are exact.
constexpr float Frame = 1.0f / 64.0f;
// Skeletons of the real actor templates.
constexpr std::int64_t HeroSpine = 101;
constexpr std::int64_t EnemySpine = 201;

// One fighter's logic HP dropped (or rose) between two frames.
struct HpChange {
  std::string who;  // "hero", "e0".. (slot order of the battle), "s0".. (order of appearance)
  float delta = 0.0f;
  float time = 0.0f;
};

HeroEntity HeroRow(float speed = 0.0f) {
  HeroEntity row;
  row.Id = 1;
  row.SpineId = HeroSpine;
  row.Speed = speed;
  row.AttackCombo = 1;
  row.CriticalDamage = 1.0f;
  return row;
}

HeroLevelEntity LevelRow(float hp, float attack) {
  HeroLevelEntity row;
  row.Id = 1;
  row.Sid = 1;
  row.HpMax = hp;
  row.Attack = attack;
  return row;
}

EnemyEntity EnemyRow(std::int64_t id, float hp, float attack) {
  EnemyEntity row;
  row.Id = id;
  row.SpineId = EnemySpine;
  row.HpMax = hp;
  row.Attack = attack;
  row.AttackCombo = 1;
  row.CriticalDamage = 1.0f;
  return row;
}

class RpgManagerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    GameScenes::RegisterAll();
    managers_ = Engine::GameObject::Create("Managers");
    Engine::Object::DontDestroyOnLoad(managers_);
    managers_->AddComponent<LocalizationManager>();
    managers_->AddComponent<ResourceManager>();
    managers_->AddComponent<ChapterManager>();
    managers_->AddComponent<HeroManager>();
    managers_->AddComponent<EquipManager>();
    managers_->AddComponent<TalentManager>();
    managers_->AddComponent<BlessingManager>();
    managers_->AddComponent<BattlePassManager>();
    managers_->AddComponent<ActivityManager>();
    hero = HeroRow();
    level = LevelRow(1000.0f, 10.0f);
    chapter.Id = 1;
    chapter.Waves = {1};
    chapter.DefenseCoefficient = 0.0f;
    chapter.BgId = 1;
    GameChapterDataManager::NewBattle();
    Snapshot().chapterId = 1;
    Snapshot().heroId = 1;
    returnedToMenu = 0;
    laid = entered = shown = false;
    // A case that sets up twice must not sample the fight of the engine it shut down.
    fight = nullptr;
    seenEnemies.clear();
    seenSummons.clear();
  }

  // Tables, the battle scene, the set-up and the hero's entrance.
  void Enter(std::vector<std::vector<std::int64_t>> battles, bool resumed = false) {
    RpgChapterEntities chapters;
    chapters.Data = {chapter};
    RpgChapterWaveEntity waveRow;
    waveRow.Id = 1;
    waveRow.Enemies = std::move(battles);
    wave = waveRow;
    RpgChapterWaveEntities waves;
    waves.Data = {waveRow};
    EnemyEntities enemyTable;
    enemyTable.Data = enemies;
    ChapterManager::Instance()->UseTables(chapters, waves, enemyTable);
    HeroEntities heroes;
    heroes.Data = {hero};
    HeroLevelEntities levels;
    levels.Data = {level};
    HeroManager::Instance()->UseTables(heroes, levels);

    Engine::SceneManager::LoadSceneAsync(SceneNames::Battle);
    for (int i = 0; i < 600 && !Engine::Object::FindFirstObjectOfType<RpgPanel>(); ++i) Step();
    ASSERT_NE(Engine::Object::FindFirstObjectOfType<RpgPanel>(), nullptr) << "the battle scene has no stage";
    GameManager::Instance()->returnToMenuOverride = [this] { ++returnedToMenu; };
    fight = RpgManager::Instance();
    fight->SetupNewBattle(1, 1, 1, false, [this] { laid = true; });
    RunUntil([&] { return laid; }, 10.0f);
    ASSERT_TRUE(laid);
    fight->LoadActors(resumed, [this] { entered = true; });
    RunUntil([&] { return entered; }, 10.0f);
    ASSERT_TRUE(entered) << "the hero did not walk in";
    ASSERT_NE(fight->Hero.Get(), nullptr);
  }

  // Shows the battle and waits until its enemies stand.
  void Show(std::int32_t battle = 0) {
    shown = false;
    fight->ShowBattle(wave, battle, [this] { shown = true; }, 3.0f);
    seenEnemies.clear();
    for (auto& e : fight->Enemies) seenEnemies.push_back(e);
    RunUntil([&] { return shown; }, 10.0f);
    ASSERT_TRUE(shown);
    Sample();
    changes.clear();
  }

  void Begin() {
    ends.clear();
    fight->BeginRounds([this](bool won) { ends.push_back(won); });
  }

  // The hero entered and the battle's enemies shown; false (the failure recorded) when either
  // did not come.
  bool ShowFight(std::vector<std::vector<std::int64_t>> battles) {
    Enter(std::move(battles));
    if (HasFatalFailure()) return false;
    Show();
    return !HasFatalFailure();
  }
  // ShowFight, then the rounds begun.
  bool StartFight(std::vector<std::vector<std::int64_t>> battles) {
    if (!ShowFight(std::move(battles))) return false;
    Begin();
    return true;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Engine::Application::Step(Frame);
      clockTime += Frame;
      Sample();
    }
  }
  void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / Frame))); }
  void RunUntil(const std::function<bool()>& done, float limitSeconds) {
    for (float t = 0.0f; t < limitSeconds && !done(); t += Frame) Step();
  }

  // Records every change of logic HP since the last frame.
  void Sample() {
    auto note = [this](const std::string& who, CharacterTrans* actor) {
      if (!actor) return;
      const float hp = actor->GetData()->Hp();
      auto found = lastHp.find(who);
      if (found != lastHp.end() && found->second != hp) changes.push_back({who, hp - found->second, clockTime});
      lastHp[who] = hp;
    };
    if (fight) {
      note("hero", fight->Hero.Get());
      for (std::size_t i = 0; i < seenEnemies.size(); ++i) note("e" + std::to_string(i), seenEnemies[i].Get());
      for (auto& s : fight->Summons) {
        auto known = std::find_if(seenSummons.begin(), seenSummons.end(),
                                  [&](const Engine::Ref<SummonTrans>& r) { return r.Get() == s.Get(); });
        if (known == seenSummons.end()) seenSummons.push_back(s);
      }
      for (std::size_t i = 0; i < seenSummons.size(); ++i) note("s" + std::to_string(i), seenSummons[i].Get());
    }
  }

  // Who lost HP, in order (heals left out).
  std::vector<std::string> Hits() const {
    std::vector<std::string> who;
    for (const auto& c : changes)
      if (c.delta < 0.0f) who.push_back(c.who);
    return who;
  }

  EnemyTrans* EnemyAt(std::size_t slot) const { return slot < seenEnemies.size() ? seenEnemies[slot].Get() : nullptr; }
  HeroTrans* TheHero() const { return fight->Hero.Get(); }
  static void Place(CharacterTrans* actor, float x, float y) {
    actor->trans->SetAnchoredPosition(Engine::Vector2(x, y));
  }
  static float Lost(CharacterTrans* actor) { return actor->GetData()->HpMax() - actor->GetData()->Hp(); }
  std::int32_t Beaten() const {
    const auto& tasks = Snapshot().TriggeredBattlePassTasks;
    const std::int32_t* n = tasks ? tasks->Find(BattlePassTaskType::BeatEnemy) : nullptr;
    return n ? *n : 0;
  }

  HeroEntity hero;
  HeroLevelEntity level;
  RpgChapterEntity chapter;
  RpgChapterWaveEntity wave;
  std::vector<EnemyEntity> enemies;
  RpgManager* fight = nullptr;
  std::vector<Engine::Ref<EnemyTrans>> seenEnemies;
  std::vector<Engine::Ref<SummonTrans>> seenSummons;
  std::map<std::string, float> lastHp;
  std::vector<HpChange> changes;
  std::vector<bool> ends;
  float clockTime = 0.0f;
  int returnedToMenu = 0;
  // Members, not locals: a callback that comes late must not find its flag gone.
  bool laid = false;
  bool entered = false;
  bool shown = false;

 private:
  Engine::GameObject* managers_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Whole battles

TEST_F(RpgManagerTest, AWonBattleRunsTurnsInOrderWithCombosAndOneRepeat) {
  hero.AttackCombo = 2;
  hero.TwiceChance = 1.0f;  // every turn repeats, but only once
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 45.0f, 3.0f), EnemyRow(12, 45.0f, 5.0f)};
  if (!StartFight({{11, 12}})) return;
  RunUntil([&] { return !ends.empty(); }, 120.0f);
  ASSERT_EQ(ends, (std::vector<bool>{true}));
  EXPECT_EQ(Snapshot().rpgState, RpgState::Waiting);

  // Round 1: two hits, the repeat's two hits, all on the nearest (the same) target; then the
  // enemies in slot order, one hit each. The hero's turn holds four hits, never six.
  std::vector<std::string> hits = Hits();
  ASSERT_GE(hits.size(), 6u);
  const std::string first = hits[0];
  EXPECT_EQ(std::vector<std::string>(hits.begin(), hits.begin() + 4),
            (std::vector<std::string>{first, first, first, first}));
  EXPECT_EQ(std::vector<std::string>(hits.begin() + 4, hits.begin() + 6),
            (std::vector<std::string>{"hero", "hero"}));
  EXPECT_FLOAT_EQ(changes[4].delta, -3.0f);  // slot 0 first
  EXPECT_FLOAT_EQ(changes[5].delta, -5.0f);
  // Nobody hits after the end.
  const std::size_t at = changes.size();
  Run(10.0f);
  EXPECT_EQ(changes.size(), at);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(RpgManagerTest, ALostBattleIsReportedOnceAndHitsInFlightDoNothing) {
  // The second of three hits kills the hero; the third is already scheduled.
  level = LevelRow(8.0f, 1.0f);
  enemies = {EnemyRow(11, 1000.0f, 4.0f), EnemyRow(12, 1000.0f, 4.0f), EnemyRow(13, 1000.0f, 4.0f)};
  enemies[0].AttackCombo = 3;
  if (!StartFight({{11, 12, 13}})) return;
  RunUntil([&] { return !ends.empty(); }, 120.0f);
  ASSERT_EQ(ends, (std::vector<bool>{false}));
  EXPECT_EQ(Snapshot().rpgState, RpgState::Waiting);
  EXPECT_FLOAT_EQ(TheHero()->heroData.Hp(), 0.0f);
  // Only the first enemy struck; nothing moves after the loss.
  EXPECT_EQ(Hits(), (std::vector<std::string>{"e0", "hero", "hero"}));
  const std::size_t at = changes.size();
  Run(15.0f);
  EXPECT_EQ(ends.size(), 1u);
  EXPECT_EQ(changes.size(), at);
}

TEST_F(RpgManagerTest, AHeroWithAStartPoseBlinksBesideItsTargetAndReturnsHome) {
  hero.SpineId = 104;  // the template with an attack-start pose
  hero.AttackCombo = 2;
  enemies = {EnemyRow(11, 1000.0f, 1.0f)};
  if (!ShowFight({{11}})) return;
  ASSERT_TRUE(TheHero()->HasAttackStart());
  const Engine::Vector2 home = TheHero()->trans->anchoredPosition();
  const Engine::Vector2 enemy = EnemyAt(0)->trans->anchoredPosition();
  const float begun = clockTime;
  Begin();
  // The combo begins a second after the pose; hit 0 stands left of the target, hit 1 right.
  RunUntil([&] { return !Hits().empty(); }, 5.0f);
  ASSERT_EQ(Hits(), (std::vector<std::string>{"e0"}));
  EXPECT_GE(changes[0].time - begun, RpgManager::AttackStartDelay);
  EXPECT_FLOAT_EQ(TheHero()->trans->anchoredPosition().x, enemy.x - HeroTrans::BlinkOffsetX);
  RunUntil([&] { return Hits().size() >= 2; }, 5.0f);
  EXPECT_FLOAT_EQ(TheHero()->trans->anchoredPosition().x, enemy.x + HeroTrans::BlinkOffsetX);
  // The enemy's hit comes after the hero is home again.
  RunUntil([&] { return Hits().size() >= 3; }, 10.0f);
  ASSERT_EQ(Hits(), (std::vector<std::string>{"e0", "e0", "hero"}));
  EXPECT_EQ(TheHero()->trans->anchoredPosition(), home);
}

TEST_F(RpgManagerTest, AComboOfZeroStillHitsOnce) {
  hero.AttackCombo = 0;
  enemies = {EnemyRow(11, 1000.0f, 1.0f)};
  if (!StartFight({{11}})) return;
  RunUntil([&] { return Hits().size() >= 3; }, 20.0f);
  EXPECT_EQ(Hits(), (std::vector<std::string>{"e0", "hero", "e0"}));
}

TEST_F(RpgManagerTest, AHeroKilledByReturnedDamageEndsItsTurnAndLosesOnce) {
  hero.AttackCombo = 3;
  level = LevelRow(10.0f, 10.0f);
  enemies = {EnemyRow(11, 1000.0f, 1.0f)};
  enemies[0].DamageReturn = 1.0f;  // the first hit of 10 comes back whole
  if (!StartFight({{11}})) return;
  RunUntil([&] { return !ends.empty(); }, 30.0f);
  EXPECT_EQ(ends, (std::vector<bool>{false}));
  // The later hits of the combo dealt nothing.
  EXPECT_FLOAT_EQ(Lost(EnemyAt(0)), 10.0f);
  Run(10.0f);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(RpgManagerTest, AnAssassinRollsItsHitsAndPicksALivingTargetEachTime) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Assassin)};
  hero.OtherValue = {{4.0f, 1.0f}};  // always four hits
  hero.AttackCombo = 1;              // an assassin's own combo does not count
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 1000.0f, 1.0f), EnemyRow(12, 1000.0f, 1.0f), EnemyRow(13, 1000.0f, 1.0f)};
  if (!ShowFight({{11, 12, 13}})) return;
  EnemyAt(2)->SetShownHp(0.0f);  // seen as dead: never picked
  Begin();
  RunUntil([&] { return Hits().size() >= 5; }, 30.0f);
  const std::vector<std::string> hits = Hits();
  ASSERT_GE(hits.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(hits[i] == "e0" || hits[i] == "e1") << i;
  EXPECT_EQ(hits[4], "hero");
  EXPECT_FLOAT_EQ(Lost(EnemyAt(0)) + Lost(EnemyAt(1)), 40.0f);
}

TEST_F(RpgManagerTest, ABattleOfEmptySlotsIsWonAtTheFirstEndCheck) {
  if (!ShowFight({{0, -1, 0}})) return;
  EXPECT_TRUE(fight->Enemies.empty());
  Begin();
  RunUntil([&] { return !ends.empty(); }, 20.0f);
  EXPECT_EQ(ends, (std::vector<bool>{true}));
  EXPECT_TRUE(Hits().empty());
}

TEST_F(RpgManagerTest, ReviveReopensTheBattleAndTheHeroStrikesAtOnce) {
  level = LevelRow(5.0f, 1.0f);
  enemies = {EnemyRow(11, 100.0f, 10.0f)};
  if (!StartFight({{11}})) return;
  RunUntil([&] { return !ends.empty(); }, 60.0f);
  ASSERT_EQ(ends, (std::vector<bool>{false}));
  const float enemyHp = EnemyAt(0)->enemyData.Hp();
  fight->ReviveHero();
  EXPECT_FLOAT_EQ(TheHero()->heroData.Hp(), 5.0f);
  EXPECT_FLOAT_EQ(TheHero()->heroData.HpShown(), 5.0f);
  EXPECT_FALSE(fight->isBattleDecided());
  // The hero's combo starts at once: no status tick, no start pose.
  Step(2);
  EXPECT_FLOAT_EQ(EnemyAt(0)->enemyData.Hp(), enemyHp - 1.0f);
  RunUntil([&] { return ends.size() == 2; }, 60.0f);
  EXPECT_EQ(ends, (std::vector<bool>{false, false}));
}

TEST_F(RpgManagerTest, TheFightFollowsTheGameSpeed) {
  enemies = {EnemyRow(11, 100000.0f, 1.0f)};
  if (!StartFight({{11}})) return;
  // From the hero's hit to the enemy's: the shot, the hurt pose, the turn's end and the wait
  // before the enemies, every one of them under the game speed.
  RunUntil([&] { return Hits().size() >= 2; }, 20.0f);
  ASSERT_EQ(Hits(), (std::vector<std::string>{"e0", "hero"}));
  const float normal = changes[1].time - changes[0].time;
  GameManager::Instance()->gameSpeed = 3.0f;
  GameManager::Instance()->ApplyGameSpeed();
  RunUntil([&] { return Hits().size() >= 4; }, 20.0f);
  ASSERT_EQ(Hits().size(), 4u);
  const float fast = changes[3].time - changes[2].time;
  EXPECT_NEAR(fast, normal / 3.0f, 3.0f * Frame);
}

TEST_F(RpgManagerTest, TheSameSeedPlaysTheSameFight) {
  auto play = [this] {
    hero.AttackCombo = 2;
    hero.TwiceChance = 0.5f;
    hero.CriticalChance = 0.3f;
    hero.CriticalDamage = 2.0f;
    enemies = {EnemyRow(11, 60.0f, 3.0f), EnemyRow(12, 60.0f, 3.0f)};
    enemies[0].Evasion = 0.3f;
    Enter({{11, 12}});
    if (HasFatalFailure()) return std::vector<std::string>{};
    Show();
    if (HasFatalFailure()) return std::vector<std::string>{};
    Begin();
    RunUntil([&] { return !ends.empty(); }, 200.0f);
    std::vector<std::string> log;
    for (const auto& c : changes) log.push_back(c.who + std::to_string(c.delta) + "@" + std::to_string(c.time));
    return log;
  };
  RandomUtils::Seed(7);
  const auto first = play();
  // A fresh engine, the same tables and seed.
  Engine::Application::Shutdown();
  ResetManagerStatics();
  SetUp();
  clockTime = 0.0f;
  RandomUtils::Seed(7);
  changes.clear();
  lastHp.clear();
  const auto second = play();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

// ---------------------------------------------------------------------------------------------
// Targets

TEST_F(RpgManagerTest, TargetsGoByWeightedDistanceWithTiesToTheEarlierSlot) {
  enemies = {EnemyRow(11, 100.0f, 1.0f), EnemyRow(12, 100.0f, 1.0f), EnemyRow(13, 100.0f, 1.0f)};
  if (!ShowFight({{11, 12, 13}})) return;
  EnemyTrans* a = EnemyAt(0);
  EnemyTrans* b = EnemyAt(1);
  EnemyTrans* c = EnemyAt(2);
  struct Case {
    const char* name;
    Engine::Vector2 a, b, c;
    int expected;
  };
  const Engine::Vector2 far(5000.0f, 0.0f);
  // From (0, 0): 100 units above weighs as 300 beside.
  const std::vector<Case> cases = {
      {"above equals three times beside: earlier slot", {0, 100}, {300, 0}, far, 0},
      {"later slot strictly nearer", {0, 100}, {299, 0}, far, 1},
      {"vertical gap weighs more", {0, 101}, {300, 0}, far, 1},
      {"equal on one row: earlier slot", far, {200, 0}, {-200, 0}, 1},
  };
  for (const auto& tc : cases) {
    Place(a, tc.a.x, tc.a.y);
    Place(b, tc.b.x, tc.b.y);
    Place(c, tc.c.x, tc.c.y);
    EnemyTrans* expected = EnemyAt(static_cast<std::size_t>(tc.expected));
    EXPECT_EQ(fight->FindEnemy(Engine::Vector2(0.0f), {}), expected) << tc.name;
  }
  EXPECT_EQ(fight->FindEnemy(Engine::Vector2(0.0f), {b}), c);
  // Shown HP at 0 is out of the choice even while logic HP is left.
  a->SetShownHp(0.0f);
  Place(a, 0, 0);
  EXPECT_NE(fight->FindEnemy(Engine::Vector2(0.0f), {}), a);
  EXPECT_FLOAT_EQ(RpgManager::WeightedDistance({0, 0}, {3, 4}), 9.0f + 144.0f);
}

TEST_F(RpgManagerTest, SplashReachesStrictlyWithinTheRadius) {
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 100.0f, 1.0f), EnemyRow(12, 100.0f, 1.0f), EnemyRow(13, 100.0f, 1.0f),
             EnemyRow(14, 100.0f, 1.0f)};
  if (!ShowFight({{11, 12, 13, 14}})) return;
  Place(EnemyAt(0), 0, -150);
  Place(EnemyAt(1), 120, -150);    // exactly at 120: out
  Place(EnemyAt(2), -119, -150);   // in
  Place(EnemyAt(3), 0, -150 + 39.9f);  // 9 x 39.9^2 < 120^2: in
  fight->SplashHit(EnemyAt(0), 1.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(0)), 0.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(1)), 0.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(2)), 10.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(3)), 10.0f);
}

TEST_F(RpgManagerTest, DamageAllHitsEveryOtherEnemyInsteadOfASplash) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::DamageAll)};
  hero.OtherValue = {{1.0f}};
  hero.Radius = 5.0f;
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 100.0f, 1.0f), EnemyRow(12, 100.0f, 1.0f), EnemyRow(13, 100.0f, 1.0f)};
  if (!ShowFight({{11, 12, 13}})) return;
  Place(EnemyAt(2), 5000, -150);  // far beyond any splash
  bool done = false;
  fight->HeroHit(EnemyAt(0), 0, [&done] { done = true; });
  // Computed at once: the target and each other enemy once.
  EXPECT_FLOAT_EQ(Lost(EnemyAt(0)), 10.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(1)), 10.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(2)), 10.0f);
  RunUntil([&] { return done; }, 10.0f);
  EXPECT_TRUE(done);
}

TEST_F(RpgManagerTest, TheHerosDamageBonusComesFromEquipmentAndBuffs) {
  chapter.Waves = {1, 2, 3};
  enemies = {EnemyRow(11, 100.0f, 1.0f), EnemyRow(12, 100.0f, 1.0f), EnemyRow(13, 100.0f, 1.0f)};
  level = LevelRow(100.0f, 10.0f);
  if (!ShowFight({{11, 12, 13}})) return;
  HeroData& data = TheHero()->heroData;
  struct Case {
    const char* name;
    std::vector<std::pair<EquipStatType, std::array<float, 2>>> stats;
    std::int32_t wave;       // currentWave (0-based)
    bool previousKill;
    float hp;                // of 100
    std::size_t enemyCount;  // enemies left in the battle
    float fewEnemies;        // FewEnemyDamageAddition, 0 for none
    float addition, pierce;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 0, false, 100, 3, 0, 0, 0},
      {"boss only on the last wave", {{EquipStatType::AttackBoss, {0.5f, 0}}}, 1, false, 100, 3, 0, 0, 0},
      {"boss on the last wave", {{EquipStatType::AttackBoss, {0.5f, 0}}}, 2, false, 100, 3, 0, 0.5f, 0},
      {"after a kill", {{EquipStatType::AttackAfterKill, {0.3f, 0}}}, 0, true, 100, 3, 0, 0.3f, 0},
      {"no kill before", {{EquipStatType::AttackAfterKill, {0.3f, 0}}}, 0, false, 100, 3, 0, 0, 0},
      {"low HP at the line", {{EquipStatType::LowHpAttackRate, {0.4f, 0.5f}}}, 0, false, 50, 3, 0, 0.4f, 0},
      {"HP above the line", {{EquipStatType::LowHpAttackRate, {0.4f, 0.5f}}}, 0, false, 51, 3, 0, 0, 0},
      {"pierce adds", {{EquipStatType::PierceArmor, {0.25f, 0}}}, 0, false, 100, 3, 0, 0, 0.25f},
      {"start pierce while wave <= x", {{EquipStatType::StartPierceArmor, {2.0f, 0}}}, 1, false, 100, 3, 0, 0, 1.0f},
      {"start pierce over", {{EquipStatType::StartPierceArmor, {2.0f, 0}}}, 2, false, 100, 3, 0, 0, 0},
      {"few enemies", {}, 0, false, 100, 2, 0.2f, 0.2f, 0},
      {"too many enemies", {}, 0, false, 100, 3, 0.2f, 0, 0},
  };
  const auto all = fight->Enemies;
  for (const auto& tc : cases) {
    data.EquipStats.Clear();
    for (const auto& [type, values] : tc.stats) data.EquipStats.Set(type, values);
    Snapshot().currentWave = tc.wave;
    Snapshot().isPrevAttackKill = tc.previousKill;
    data.SetHp(tc.hp);
    fight->Enemies.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(tc.enemyCount));
    Snapshot().BuffStats->Erase(BuffType::FewEnemyDamageAddition);
    if (tc.fewEnemies > 0.0f) Snapshot().BuffStats->Set(BuffType::FewEnemyDamageAddition, tc.fewEnemies);
    float addition = -1.0f, pierce = -1.0f;
    fight->GetDamageBonus(addition, pierce);
    EXPECT_FLOAT_EQ(addition, tc.addition) << tc.name;
    EXPECT_FLOAT_EQ(pierce, tc.pierce) << tc.name;
  }
}

TEST_F(RpgManagerTest, RicochetAndMoreBulletAreSeparateSeriesFromTheHero) {
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 100.0f, 1.0f), EnemyRow(12, 100.0f, 1.0f), EnemyRow(13, 100.0f, 1.0f),
             EnemyRow(14, 100.0f, 1.0f)};
  if (!ShowFight({{11, 12, 13, 14}})) return;
  Snapshot().BuffStats->Set(BuffType::Ricochet, 2.0f);
  Snapshot().BuffStats->Set(BuffType::MoreBullet, 1.0f);
  Place(TheHero(), -300, -150);
  Place(EnemyAt(0), 0, -150);    // the target
  Place(EnemyAt(1), 100, -150);  // nearest other
  Place(EnemyAt(2), 200, -150);  // second nearest
  Place(EnemyAt(3), 300, -150);  // farthest
  fight->Target = EnemyAt(0);
  fight->TriggerExtraHits();
  EXPECT_FLOAT_EQ(Lost(EnemyAt(0)), 0.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(1)), 20.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(2)), 10.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(3)), 0.0f);
  // Each shows when the hero view's secondary delay has passed.
  Run(TheHero()->aroundAttackDelayTime + 0.1f);
  EXPECT_FLOAT_EQ(EnemyAt(1)->enemyData.HpShown(), 80.0f);
}

// ---------------------------------------------------------------------------------------------
// Shields

TEST_F(RpgManagerTest, ShieldsFireOncePerRun) {
  struct Case {
    const char* name;
    std::vector<std::pair<EquipStatType, std::array<float, 2>>> stats;
    std::vector<float> expected;  // damage of successive hits of 20 on 100 HP
  };
  const std::vector<Case> cases = {
      {"low-HP shield absorbs three hits after the crossing one",
       {{EquipStatType::LowHpShield, {3.0f, 0.3f}}},
       {20, 20, 20, 20, 0, 0, 0, 20}},
      {"no second shield with both equipped, though the HP drops below the wave shield's line",
       {{EquipStatType::LowHpShield, {3.0f, 0.5f}}, {EquipStatType::LowHpWaveShield, {0.3f, 0.0f}}},
       {20, 20, 20, 0, 0, 0, 20, 20}},
      {"the wave shield holds for the wave", {{EquipStatType::LowHpWaveShield, {0.2f, 0.0f}}}, {20, 20, 20, 20, 0, 0}},
  };
  level = LevelRow(100.0f, 1.0f);
  enemies = {EnemyRow(11, 100.0f, 20.0f)};
  if (!ShowFight({{11}})) return;
  HeroTrans* h = TheHero();
  for (const auto& tc : cases) {
    Snapshot().isShield = false;
    Snapshot().shieldCount = 0;
    Snapshot().shieldWave = -1;
    h->heroData.EquipStats.Clear();
    for (const auto& [type, values] : tc.stats) h->heroData.EquipStats.Set(type, values);
    h->heroData.SetHp(100.0f);
    std::vector<float> dealt;
    for (std::size_t i = 0; i < tc.expected.size(); ++i) {
      bool critical = false, blocked = false;
      float returned = 0.0f, stolen = 0.0f;
      dealt.push_back(fight->ComputeEnemyDamage(EnemyAt(0), h, critical, blocked, returned, stolen));
    }
    EXPECT_EQ(dealt, tc.expected) << tc.name;
  }
  // The next wave lifts the wave shield.
  Snapshot().currentWave += 1;
  bool critical = false, blocked = false;
  float returned = 0.0f, stolen = 0.0f;
  EXPECT_FLOAT_EQ(fight->ComputeEnemyDamage(EnemyAt(0), h, critical, blocked, returned, stolen), 20.0f);
}

// ---------------------------------------------------------------------------------------------
// Statuses

TEST_F(RpgManagerTest, PoisonStacksAndTicksAtRoundStart) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Poison)};
  hero.OtherValue = {{0.2f}};
  hero.AttackCombo = 3;
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 1000.0f, 1.0f)};
  if (!StartFight({{11}})) return;
  // Three hits land: three stacks of 0.2.
  RunUntil([&] { return Hits().size() >= 4; }, 30.0f);  // 3 hero hits, then the enemy's
  ASSERT_GE(Hits().size(), 4u);
  const PersistentState* poison = EnemyAt(0)->enemyData.Statuses().Find(HeroOtherType::Poison);
  ASSERT_NE(poison, nullptr);
  EXPECT_EQ(poison->count, 3);
  EXPECT_FLOAT_EQ(poison->amount, 0.6f);
  // The next round starts with the tick: 0.6 x 10, before the hero strikes again.
  RunUntil([&] { return Hits().size() >= 5; }, 30.0f);
  ASSERT_GE(changes.size(), 5u);
  EXPECT_EQ(Hits()[4], "e0");
  EXPECT_NEAR(changes[4].delta, -6.0f, 1e-4f);
}

TEST_F(RpgManagerTest, AnEnemyKilledByPoisonGoesBeforeTheHeroActs) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Poison)};
  hero.OtherValue = {{1.0f}};
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 15.0f, 1.0f), EnemyRow(12, 1000.0f, 1.0f)};
  if (!ShowFight({{11, 12}})) return;
  Place(EnemyAt(0), 0, -150);
  Place(EnemyAt(1), 500, -150);
  Begin();
  // Round 1: hit of 10 on e0 (poison 1.0 stacked); the enemies strike back.
  RunUntil([&] { return Hits().size() >= 3; }, 30.0f);
  ASSERT_EQ(Hits(), (std::vector<std::string>{"e0", "hero", "hero"}));
  // Round 2: the tick of 10 kills e0; 1.5 s later it is removed, then the hero hits e1.
  RunUntil([&] { return Hits().size() >= 4; }, 30.0f);
  const float tickAt = changes.back().time;
  EXPECT_EQ(Hits().back(), "e0");
  EXPECT_TRUE(std::find(fight->Enemies.begin(), fight->Enemies.end(), Engine::Ref<EnemyTrans>(EnemyAt(0))) !=
              fight->Enemies.end());
  Run(1.4f);
  EXPECT_EQ(fight->Enemies.size(), 2u);
  Run(0.2f);
  EXPECT_EQ(fight->Enemies.size(), 1u);
  RunUntil([&] { return Hits().size() >= 5; }, 30.0f);
  EXPECT_EQ(Hits()[4], "e1");
  EXPECT_GE(changes.back().time - tickAt, 1.5f);
}

TEST_F(RpgManagerTest, AFrozenEnemySkipsOneEnemyTurnAndThaws) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Freeze)};
  hero.OtherValue = {{1.0f, 1.0f}};
  level = LevelRow(1000.0f, 1.0f);
  enemies = {EnemyRow(11, 1000.0f, 7.0f)};
  if (!StartFight({{11}})) return;
  // Round 1: the hero's hit freezes the enemy, which then skips its turn.
  RunUntil([&] { return Hits().size() >= 1; }, 20.0f);
  RunUntil([&] { return EnemyAt(0)->enemyData.IsFrozen(); }, 5.0f);
  EXPECT_TRUE(EnemyAt(0)->enemyData.IsFrozen());
  // No more freezing from here: round 2 starts with the thaw, the hero hits, and the enemy
  // acts again.
  TheHero()->heroData.others.Erase(HeroOtherType::Freeze);
  RunUntil([&] { return Hits().size() >= 3; }, 30.0f);
  EXPECT_EQ(Hits(), (std::vector<std::string>{"e0", "e0", "hero"}));
  EXPECT_FALSE(EnemyAt(0)->enemyData.IsFrozen());
}

// ---------------------------------------------------------------------------------------------
// Enemy attacks

TEST_F(RpgManagerTest, AWalkingEnemyStepsUpAndStrikes) {
  level = LevelRow(1000.0f, 1.0f);
  enemies = {EnemyRow(11, 1000.0f, 6.0f)};
  enemies[0].Speed = 1.0f;
  enemies[0].Radius = 0.0f;
  if (!ShowFight({{11}})) return;
  EnemyTrans* e = EnemyAt(0);
  const Engine::Vector2 home = TheHero()->trans->anchoredPosition();
  // Far away: one hit is only a step of 120 closer.
  Place(e, home.x + 400.0f, home.y);
  bool done = false;
  fight->EnemyWalkAttack(e, 0, [&done] { done = true; });
  RunUntil([&] { return done; }, 5.0f);
  ASSERT_TRUE(done);
  EXPECT_NEAR(e->trans->anchoredPosition().x, home.x + 280.0f, 0.5f);
  EXPECT_FLOAT_EQ(TheHero()->heroData.Hp(), 1000.0f);
  // Within reach: it strikes and steps back.
  Place(e, home.x + 100.0f, home.y);
  done = false;
  fight->EnemyWalkAttack(e, 0, [&done] { done = true; });
  RunUntil([&] { return done; }, 10.0f);
  ASSERT_TRUE(done);
  EXPECT_FLOAT_EQ(TheHero()->heroData.Hp(), 994.0f);
}

TEST_F(RpgManagerTest, AWalkingEnemysHitsFollowOneAnotherUntilItReaches) {
  level = LevelRow(1000.0f, 1.0f);
  enemies = {EnemyRow(11, 1000.0f, 6.0f)};
  enemies[0].Speed = 1.0f;
  enemies[0].AttackCombo = 2;
  if (!ShowFight({{11}})) return;
  const Engine::Vector2 home = TheHero()->trans->anchoredPosition();
  Place(EnemyAt(0), home.x + 560.0f, home.y);
  Begin();
  // Rounds 1 and 2: two steps of 120 each (560 -> 80: every hit lost); round 3: the strike.
  RunUntil([&] { return Hits().size() >= 4; }, 60.0f);
  EXPECT_EQ(Hits(), (std::vector<std::string>{"e0", "e0", "e0", "hero"}));
  EXPECT_FLOAT_EQ(TheHero()->heroData.Hp(), 994.0f);
}

TEST_F(RpgManagerTest, ACounterattackStrikesTheAttackerAfterItsHit) {
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 1000.0f, 5.0f), EnemyRow(12, 1000.0f, 5.0f)};
  if (!ShowFight({{11, 12}})) return;
  Snapshot().BuffStats->Set(BuffType::ChanceDefenceAttack, 1.0f);
  Place(EnemyAt(0), 0, -150);
  Place(EnemyAt(1), 300, -150);
  bool done = false;
  fight->EnemyAttack(EnemyAt(1), TheHero(), false, 0, [&done] { done = true; });
  RunUntil([&] { return done; }, 10.0f);
  ASSERT_TRUE(done);
  // The farther enemy attacked, and it is the one struck back.
  EXPECT_EQ(Hits(), (std::vector<std::string>{"hero", "e1"}));
  EXPECT_EQ(fight->Target.Get(), EnemyAt(1));
}

// ---------------------------------------------------------------------------------------------
// Summons

TEST_F(RpgManagerTest, SummonsTakeTheLowestFreeSlotAttackAndDie) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  hero.OtherValue = {{1.0f, 0.5f}};  // every attack summons, at half the hero's stats
  level = LevelRow(100.0f, 10.0f);
  enemies = {EnemyRow(11, 10000.0f, 1.0f)};
  if (!ShowFight({{11}})) return;
  for (int i = 0; i < 3; ++i) fight->TrySpawnSummon();
  ASSERT_EQ(fight->Summons.size(), 3u);
  ASSERT_EQ(Snapshot().summonPer->size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fight->Summons[static_cast<std::size_t>(i)]->_nPos, i);
    EXPECT_FLOAT_EQ(fight->Summons[static_cast<std::size_t>(i)]->summonData.HpMax(), 50.0f);
    EXPECT_FLOAT_EQ(fight->Summons[static_cast<std::size_t>(i)]->summonData.Attack(), 5.0f);
  }
  // A fourth is not made while the three stand; the count starts over.
  fight->TrySpawnSummon();
  EXPECT_EQ(fight->Summons.size(), 3u);
  // The middle one goes: the next takes its slot, at the end of the list.
  SummonTrans* middle = fight->Summons[1].Get();
  fight->RemoveSummon(middle);
  EXPECT_EQ(fight->Summons[1]->summonData.EntryIndex, 1);
  fight->TrySpawnSummon();
  ASSERT_EQ(fight->Summons.size(), 3u);
  EXPECT_EQ(fight->Summons[2]->_nPos, 1);

  // A summon attacks the hero's target, and the enemies strike summons before the hero.
  SummonTrans* s = fight->Summons[0].Get();
  fight->Target = EnemyAt(0);
  bool done = false;
  fight->SummonAttack(s, 0, [&done] { done = true; });
  RunUntil([&] { return done; }, 10.0f);
  EXPECT_FLOAT_EQ(Lost(EnemyAt(0)), 5.0f);
  EXPECT_NE(fight->FindEnemyTarget(EnemyAt(0)), TheHero());
  // A summon struck to 0 dies and leaves the list and the snapshot.
  SummonTrans* target = dynamic_cast<SummonTrans*>(fight->FindEnemyTarget(EnemyAt(0)));
  ASSERT_NE(target, nullptr);
  target->summonData.SetHp(1.0f);
  target->SetShownHp(1.0f);
  done = false;
  fight->EnemyAttack(EnemyAt(0), target, false, 0, [&done] { done = true; });
  RunUntil([&] { return done; }, 10.0f);
  ASSERT_TRUE(done);
  EXPECT_EQ(fight->Summons.size(), 2u);
  EXPECT_EQ(Snapshot().summonPer->size(), 2u);
  for (std::size_t i = 0; i < fight->Summons.size(); ++i)
    EXPECT_EQ(fight->Summons[i]->summonData.EntryIndex, static_cast<std::int32_t>(i));
}

TEST_F(RpgManagerTest, RemovingASummonTwiceLeavesTheOthersAndTheirEntries) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  hero.OtherValue = {{1.0f, 0.5f}};
  level = LevelRow(100.0f, 10.0f);
  enemies = {EnemyRow(11, 10000.0f, 1.0f)};
  if (!ShowFight({{11}})) return;
  for (int i = 0; i < 3; ++i) fight->TrySpawnSummon();
  ASSERT_EQ(fight->Summons.size(), 3u);
  (*Snapshot().summonPer)[1]._nLeftHp = 11.0f;
  (*Snapshot().summonPer)[2]._nLeftHp = 22.0f;
  SummonTrans* first = fight->Summons[0].Get();
  fight->RemoveSummon(first);
  fight->RemoveSummon(first);
  ASSERT_EQ(fight->Summons.size(), 2u);
  ASSERT_EQ(Snapshot().summonPer->size(), 2u);
  EXPECT_FLOAT_EQ(fight->Summons[0]->summonData.Hp(), 11.0f);
  EXPECT_FLOAT_EQ(fight->Summons[1]->summonData.Hp(), 22.0f);
  EXPECT_EQ((*Snapshot().summonPer)[0]._nPos, 1);
  EXPECT_EQ((*Snapshot().summonPer)[1]._nPos, 2);
}

TEST_F(RpgManagerTest, ASummonKilledByReturnedDamageIsRemovedOnce) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  hero.OtherValue = {{1.0f, 0.05f}};  // summons of 50 HP hitting for 1
  level = LevelRow(1000.0f, 10.0f);
  enemies = {EnemyRow(11, 100000.0f, 1.0f)};
  enemies[0].DamageReturn = 20.0f;  // a summon's hit of 1 comes back as 20
  if (!ShowFight({{11}})) return;
  for (int i = 0; i < 3; ++i) fight->TrySpawnSummon();
  ASSERT_EQ(fight->Summons.size(), 3u);
  // The first summon dies by what it returns: both its landing and the end-of-turn sweep see
  // it dead. The others and their entries stay theirs.
  SummonTrans* first = fight->Summons[0].Get();
  first->summonData.SetHp(1.0f);
  first->SetShownHp(1.0f);
  Begin();
  // Checked as the enemies' turn begins: the hero's next attack summons again.
  RunUntil([&] { return Snapshot().rpgState == RpgState::EnemyTurn; }, 30.0f);
  ASSERT_EQ(fight->Summons.size(), 2u);
  ASSERT_EQ(Snapshot().summonPer->size(), 2u);
  EXPECT_EQ((*Snapshot().summonPer)[0]._nPos, 1);
  EXPECT_EQ((*Snapshot().summonPer)[1]._nPos, 2);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(fight->Summons[i]->_nPos, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(fight->Summons[i]->summonData.EntryIndex, static_cast<std::int32_t>(i));
    EXPECT_GT(fight->Summons[i]->summonData.Hp(), 0.0f);
  }
}

TEST_F(RpgManagerTest, AnEnemyKilledByASummonIsCountedOnce) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  hero.OtherValue = {{1.0f, 1.0f}};
  level = LevelRow(100.0f, 10.0f);
  enemies = {EnemyRow(11, 5.0f, 1.0f), EnemyRow(12, 1000.0f, 1.0f)};
  if (!ShowFight({{11, 12}})) return;
  Snapshot().BuffStats->Set(BuffType::KillHeal, 0.0f);
  TheHero()->heroData.EquipStats.Set(EquipStatType::AttackRateEachKill, {0.25f, 0.0f});
  fight->TrySpawnSummon();
  ASSERT_EQ(fight->Summons.size(), 1u);
  fight->Target = EnemyAt(0);
  bool done = false;
  fight->SummonAttack(fight->Summons[0].Get(), 0, [&done] { done = true; });
  // Removed at once, so no other attack picks it.
  EXPECT_EQ(fight->Enemies.size(), 1u);
  RunUntil([&] { return done; }, 10.0f);
  ASSERT_TRUE(done);
  Run(6.0f);
  EXPECT_EQ(Beaten(), 1);
  EXPECT_FLOAT_EQ(HeroData::RunBuffs().DamageAddition, 0.25f);
  EXPECT_EQ(GameManager::Instance()->lastEnemiesLeft, 1);
}

TEST_F(RpgManagerTest, AHeroBuffRescalesTheSummonsOverTheirStoredCopy) {
  hero.OtherKey = {static_cast<std::int64_t>(HeroOtherType::Summon)};
  hero.OtherValue = {{1.0f, 0.5f}};
  level = LevelRow(100.0f, 10.0f);
  enemies = {EnemyRow(11, 1000.0f, 1.0f)};
  if (!ShowFight({{11}})) return;
  fight->TrySpawnSummon();
  ASSERT_EQ(fight->Summons.size(), 1u);
  SummonTrans* summon = fight->Summons[0].Get();
  summon->summonData.SetHp(25.0f);  // half of its 50
  BuffEntity attack;
  attack.Id = 1;
  attack.BuffEnum = static_cast<std::int32_t>(BuffType::SummonAtkAdd);
  attack.Effect = 1.0f;  // attack rate 0.5 x (1 + 1)
  fight->ApplyHeroBuff(&attack);
  EXPECT_FLOAT_EQ(summon->summonData.Attack(), 10.0f);
  BuffEntity health = attack;
  health.BuffEnum = static_cast<std::int32_t>(BuffType::SummonHpAdd);
  fight->ApplyHeroBuff(&health);
  // HP rate 0.5 x 2: HpMax 100, the HP keeps its half, shown at once.
  EXPECT_FLOAT_EQ(summon->summonData.HpMax(), 100.0f);
  EXPECT_FLOAT_EQ(summon->summonData.Hp(), 50.0f);
  EXPECT_FLOAT_EQ(summon->summonData.HpShown(), 50.0f);
  EXPECT_FLOAT_EQ((*Snapshot().summonPer)[0]._fHpPer, 1.0f);
}

TEST_F(RpgManagerTest, RestoredSummonsAreTheLivingEntriesInOrder) {
  level = LevelRow(100.0f, 10.0f);
  enemies = {EnemyRow(11, 1000.0f, 1.0f)};
  auto entry = [](std::int32_t pos, float hp) {
    GameChapterData::SummonPer e;
    e.data.HpMax = 100.0f;
    e.data.Attack = 10.0f;
    e._fAtkPer = 1.0f;
    e._fHpPer = 1.0f;
    e._nPos = pos;
    e._nLeftHp = hp;
    return e;
  };
  Snapshot().summonPer = std::vector<GameChapterData::SummonPer>{entry(0, 0.0f), entry(1, 40.0f), entry(2, 70.0f)};
  Snapshot().heroHpNow = 60.0f;
  Enter({{11}}, true);
  if (HasFatalFailure()) return;
  fight->RestoreSummons();
  ASSERT_EQ(fight->Summons.size(), 2u);
  EXPECT_EQ(fight->Summons[0]->_nPos, 1);
  EXPECT_EQ(fight->Summons[1]->_nPos, 2);
  EXPECT_FLOAT_EQ(fight->Summons[0]->summonData.Hp(), 40.0f);
  EXPECT_FLOAT_EQ(fight->Summons[1]->summonData.HpShown(), 70.0f);
  EXPECT_EQ(Snapshot().summonPer->size(), 2u);
  // A resumed hero keeps the snapshot's HP.
  EXPECT_FLOAT_EQ(TheHero()->heroData.Hp(), 60.0f);
}

// ---------------------------------------------------------------------------------------------
// Missing rows

TEST_F(RpgManagerTest, IdsWithoutARowAreAbsent) {
  level = LevelRow(100.0f, 10.0f);
  enemies = {EnemyRow(11, 100.0f, 1.0f)};
  if (!ShowFight({{11, 999, 12}})) return;
  ASSERT_EQ(fight->Enemies.size(), 1u);
  EXPECT_EQ(fight->Enemies[0]->id, 11);
  const InnerData before = HeroData::RunBuffs();
  fight->ApplyHeroBuff(nullptr);
  EXPECT_EQ(HeroData::RunBuffs(), before);
}

TEST_F(RpgManagerTest, AResumedRunWithoutItsHeroRowGoesBackToTheMenu) {
  enemies = {EnemyRow(11, 100.0f, 1.0f)};
  RpgChapterEntities chapters;
  chapters.Data = {chapter};
  ChapterManager::Instance()->UseTables(chapters, {}, {});
  HeroManager::Instance()->UseTables({}, {});
  Engine::SceneManager::LoadSceneAsync(SceneNames::Battle);
  for (int i = 0; i < 600 && !Engine::Object::FindFirstObjectOfType<RpgPanel>(); ++i) Step();
  GameManager::Instance()->returnToMenuOverride = [this] { ++returnedToMenu; };
  fight = RpgManager::Instance();
  fight->SetupResumedBattle(1, 77, 1, false, [this] { laid = true; });
  RunUntil([&] { return laid; }, 5.0f);
  EXPECT_TRUE(laid);
  EXPECT_FALSE(fight->HeroRow.has_value());
  fight->LoadActors(true, [] { FAIL() << "no hero to walk in"; });
  Step(10);
  EXPECT_EQ(returnedToMenu, 1);
  EXPECT_EQ(fight->GetHeroData(), nullptr);
}

}  // namespace
