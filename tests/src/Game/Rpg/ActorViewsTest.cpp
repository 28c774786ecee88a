/*
 * Plays out the views of heroes, enemies and summons on hand-built actors and checks what is
 * visible at chosen moments: position, current animation, alpha, shown parts, copies and sounds.
 * Each test starts an action with a callback, steps frames to just before or just after the moment
 * it is due, and looks at both the callback flag and the view. The game speed of the run driver is
 * set in the tests that show which actions scale with it and which run in plain time. A wait
 * usually has two spare frames, as an action may end a frame after its nominal time.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/SummonTrans.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

class ActorViewsTest : public ActorFixture {
 protected:
  // An actor with 100 of 100 HP in its data and on its bar. Tests of Setup call MakeActor directly
  // instead, so the numbers they read can only come from Setup.
  template <class V>
  V* MakeFighter(const std::string& name, Parts parts = {}, Vector2 position = {0.0f, -150.0f}) {
    V* view = MakeActor<V>(name, parts, position);
    CharacterData* data = view->GetData();
    data->hpMax = 100.0f;
    data->SetHp(100.0f);
    view->SetShownHp(100.0f);
    return view;
  }
  // Gives an empty string when no animation is current. The actor needs its body, as
  // characterSpine is used without a check.
  static std::string Playing(const CharacterTrans* actor) {
    const auto entry = actor->characterSpine->state().current();
    return entry ? entry->name() : std::string();
  }
  static bool Shown(const Engine::Component* c) { return UIExtentions::IsShown(c); }
};

// --- deaths ---

struct DeathCase {
  // Becomes part of the test name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  bool summon;
  // Must be above zero, since the test divides its waits by it.
  float gameSpeed;
};
// Found by GoogleTest through argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, because the fixture already brings the test base class;
// TestWithParam would bring a second one.
class ActorDeathTest : public ActorViewsTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ActorDeathTest, FadesThenCallsBackBeforeTheDeathEffectAndGoesLater) {
  const DeathCase& c = GetParam();
  run_->gameSpeed = c.gameSpeed;
  CharacterTrans* actor = c.summon ? static_cast<CharacterTrans*>(MakeFighter<SummonTrans>("Summon"))
                                   : static_cast<CharacterTrans*>(MakeFighter<EnemyTrans>("Enemy"));
  // Becomes empty once the object is destroyed, so the end of the test can ask for it safely where
  // the raw actor pointer would dangle.
  Engine::Ref<Engine::GameObject> object(actor->gameObject());
  bool done = false;
  actor->Die([&] { done = true; });
  EXPECT_EQ(Playing(actor), "death");
  // The fade follows the game speed: at speed 3 it takes a third of FadeTime.
  const float fade = EnemyTrans::FadeTime / c.gameSpeed;
  Wait(fade - 2 * FrameSeconds);
  EXPECT_FALSE(done);
  EXPECT_GT(actor->characterSpine->alpha(), 0.0f);
  // From two frames before the end of the fade to one after it, so the callback is pinned to a
  // window of three frames.
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(actor->characterSpine->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(actor->shadowImg->alpha(), 0.0f);
  EXPECT_FALSE(Shown(actor->characterSpine.Get()));
  EXPECT_FALSE(Shown(actor->shadowImg.Get()));
  EXPECT_FALSE(Shown(actor->healthBar.Get()));
  EXPECT_EQ(Count("Death(Clone)"), 1);  // the death effect plays after the callback
  EXPECT_TRUE(object->activeSelf());

  // The object is switched off when the death effect ends, but still exists. At speed 3 the effect
  // lasts 0.5 / 3, about 0.17 s.
  Wait(ActorTimes::Effect / c.gameSpeed + 2 * FrameSeconds);
  ASSERT_TRUE(object);
  EXPECT_FALSE(object->activeSelf());
  // Removed in plain time, whatever the game speed.
  Wait(EnemyTrans::RemoveDelay - 4 * FrameSeconds);
  EXPECT_TRUE(object);
  // Counted from the end of the effect, the check above falls about two frames before RemoveDelay
  // and the one below about four after it.
  Wait(6 * FrameSeconds);
  EXPECT_FALSE(object);
}

INSTANTIATE_TEST_SUITE_P(Cases, ActorDeathTest,
                         ::testing::Values(DeathCase{"enemy", false, 1.0f}, DeathCase{"summon", true, 1.0f},
                                           DeathCase{"enemy_triple_speed", false, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the enemy, whose callback comes before the death effect, the hero calls back after it:
// 0.75 s of death pose, then 0.5 s of effect. The bar goes at once.
TEST_F(ActorViewsTest, TheHeroDiesWhenItsDeathEffectEnds) {
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  bool done = false;
  hero->Die([&] { done = true; });
  EXPECT_FALSE(Shown(hero->healthBar.Get()));
  Wait(ActorTimes::Death + 2 * FrameSeconds);
  EXPECT_FALSE(done);
  EXPECT_EQ(Count("Death(Clone)"), 1);
  Wait(ActorTimes::Effect + 2 * FrameSeconds);
  EXPECT_TRUE(done);
  EXPECT_TRUE(hero->gameObject()->activeSelf());  // the hero stays for the run

  // Without a death effect: when the death pose ends.
  Parts bare;
  bare.effects = false;
  HeroTrans* other = MakeFighter<HeroTrans>("Other", bare);
  bool otherDone = false;
  other->PlayDie([&] { otherDone = true; });
  Wait(ActorTimes::Death + 2 * FrameSeconds);
  EXPECT_TRUE(otherDone);
}

TEST_F(ActorViewsTest, TheTowerDeathRunsInPlainTimeAndKeepsTheShadow) {
  // Any wait scaled by this speed would never end, so reaching the callback proves the use of
  // plain time.
  run_->gameSpeed = 0.0f;  // the battle's speed does not hold the tower
  EnemyTrans* enemy = MakeFighter<EnemyTrans>("Enemy");
  Engine::Ref<Engine::GameObject> object(enemy->gameObject());
  bool done = false;
  enemy->DieInPlace([&] { done = true; });
  Wait(EnemyTrans::FadeTime + 2 * FrameSeconds);
  EXPECT_TRUE(done);
  // The shadow is hidden without being faded: its alpha stays at 1 although it is no longer shown.
  EXPECT_FLOAT_EQ(enemy->shadowImg->alpha(), 1.0f);
  EXPECT_FALSE(Shown(enemy->shadowImg.Get()));
}

// --- hero ---

TEST_F(ActorViewsTest, TheHeroWalksInFromTheLeft) {
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  bool done = false;
  // WalkIn moves the hero to the entry point and records the target as homePos at once, before any
  // frame has run.
  hero->WalkIn({-300.0f, -150.0f}, [&] { done = true; });
  EXPECT_EQ(hero->trans->anchoredPosition(), HeroTrans::EntryStart);
  EXPECT_EQ(Playing(hero), "walk");
  EXPECT_EQ(hero->homePos, Vector2(-300.0f, -150.0f));
  // Half of the walk. The expected x is -1000 + 700 * 0.25 = -825; the hero covers about 5.5 units
  // a frame here, so the tolerance of 20 allows for about three frames.
  Wait(1.0f);
  // InQuad: a quarter of the way at half the time.
  EXPECT_NEAR(hero->trans->anchoredPosition().x, -1000.0f + 700.0f * 0.25f, 20.0f);
  Wait(HeroTrans::WalkInTime - 1.0f - 2 * FrameSeconds);
  EXPECT_FALSE(done);
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(hero->trans->anchoredPosition(), Vector2(-300.0f, -150.0f));
  EXPECT_EQ(Playing(hero), "idle");
}

TEST_F(ActorViewsTest, AHeroWithoutRectangleReturnsToTheMenuInsteadOfWalkingIn) {
  int menus = 0;
  run_->returnToMenuOverride = [&] { ++menus; };
  // Created without a RectTransform, unlike the actors of MakeActor, so there is no anchored
  // position to walk with.
  auto* hero = Engine::GameObject::Create("Loose", stage_->gameObject())->AddComponent<HeroTrans>();
  bool done = false;
  hero->WalkIn({-300.0f, -150.0f}, [&] { done = true; });
  // Longer than the whole walk, so a callback that was merely late would show up. The menu must be
  // asked for exactly once.
  Wait(3.0f);
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(done);
}

// offsetX is the x of the hero minus that of its target.
struct BlinkCase {
  int comboIndex;
  float offsetX;
};

TEST_F(ActorViewsTest, TheBlinkPlacesTheHeroBesideItsTargetByComboIndex) {
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  hero->bulletTrans = nullptr;
  EnemyTrans* enemy = MakeFighter<EnemyTrans>("Enemy", {}, {200.0f, -100.0f});
  // One hero runs through all cases without being put back. It stands at 120, then 280, then 120
  // beside the target at 200, so the place must come from the target and not from where the hero
  // was.
  for (const BlinkCase& c : {BlinkCase{0, -80.0f}, BlinkCase{1, 80.0f}, BlinkCase{2, -80.0f}}) {
    bool done = false;
    hero->BlinkBeside(enemy, c.comboIndex, [&] { done = true; });
    EXPECT_EQ(hero->trans->anchoredPosition(), Vector2(200.0f + c.offsetX, -100.0f)) << c.comboIndex;
    Wait(hero->bulletDelayTime + 2 * FrameSeconds);
    EXPECT_TRUE(done) << c.comboIndex;
  }
}

// The return has two stages: when attack_end finishes, the callback comes and shadow and bar
// reappear with the hero still at 120; only after ReturnHomeDelay is it put back at homePos.
TEST_F(ActorViewsTest, ReturnFromAttackBringsAnAttackStartHeroHome) {
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  ASSERT_TRUE(hero->HasAttackStart());
  hero->homePos = {-300.0f, -150.0f};
  hero->trans->SetAnchoredPosition({120.0f, -150.0f});
  bool done = false;
  hero->ReturnFromAttack([&] { done = true; });
  EXPECT_FALSE(Shown(hero->shadowImg.Get()));
  EXPECT_FALSE(Shown(hero->healthBar.Get()));
  EXPECT_EQ(Playing(hero), "attack_end");
  Wait(ActorTimes::AttackEnd + 2 * FrameSeconds);
  EXPECT_TRUE(done);
  EXPECT_TRUE(Shown(hero->shadowImg.Get()));
  EXPECT_TRUE(Shown(hero->healthBar.Get()));
  EXPECT_EQ(Playing(hero), "idle");
  EXPECT_EQ(hero->trans->anchoredPosition(), Vector2(120.0f, -150.0f));
  // With the wait above this adds up to ReturnHomeDelay plus two frames, counted from the call.
  Wait(HeroTrans::ReturnHomeDelay - ActorTimes::AttackEnd);
  EXPECT_EQ(hero->trans->anchoredPosition(), Vector2(-300.0f, -150.0f));
}

TEST_F(ActorViewsTest, ReturnFromAttackOfAHeroWithoutAttackStartCallsBackAtOnce) {
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  // An empty name is what makes HasAttackStart false; the fixture names the animation on every
  // actor.
  hero->attackStart.clear();
  hero->homePos = {-300.0f, -150.0f};
  hero->trans->SetAnchoredPosition({120.0f, -150.0f});
  bool done = false;
  hero->ReturnFromAttack([&] { done = true; });
  EXPECT_TRUE(done);
  // A second later the hero still stands at 120, so no move home was left pending for that time.
  Wait(1.0f);
  EXPECT_EQ(hero->trans->anchoredPosition(), Vector2(120.0f, -150.0f));
  EXPECT_TRUE(Shown(hero->healthBar.Get()));
}

TEST_F(ActorViewsTest, WalkingInPlaceAndReviving) {
  run_->gameSpeed = 2.0f;
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  // One second of walking at speed 2 lasts 0.5 s of frame time.
  hero->WalkInPlace(1.0f);
  EXPECT_EQ(Playing(hero), "walk");
  Wait(0.5f + 2 * FrameSeconds);
  EXPECT_EQ(Playing(hero), "idle");
  hero->Die({});
  // Called with no frame in between, so it must undo a death that has only just begun: the pose
  // returns to idle and the bar that Die hid is shown again.
  hero->ShowRevived();
  EXPECT_EQ(Playing(hero), "idle");
  EXPECT_TRUE(Shown(hero->healthBar.Get()));
}

TEST_F(ActorViewsTest, ThePlainShotOfTheTowerIgnoresTheGameSpeed) {
  run_->gameSpeed = 0.0f;
  HeroTrans* hero = MakeFighter<HeroTrans>("Hero");
  Frames(1);
  hero->bulletDelayTime = 0.25f;
  hero->firstAttackDelayTime = 1.0f;  // not added to the plain shot
  hero->bulletSpeed = 1000.0f;
  // 250 units away at a speed of 1000 makes a flight of 0.25 s, after a delay of 0.25 s.
  const Vector3 target = hero->attackPos->position() + Vector3(250.0f, 0.0f, 0.0f);
  bool done = false;
  hero->ShootPlain(target, [&] { done = true; });
  // Ends two frames into the flight. Had the first attack delay of 1 s been added, there would be
  // no bullet yet.
  Wait(0.25f + 2 * FrameSeconds);
  // The bullet flies under the hero itself.
  int bullets = 0;
  // Looks at the direct children only, to prove the parent; Count would find a copy anywhere. The
  // template itself is named "Bullet" and is not counted.
  for (std::size_t i = 0; i < hero->transform()->childCount(); ++i)
    bullets += hero->transform()->GetChild(i)->gameObject()->name() == "Bullet(Clone)" ? 1 : 0;
  EXPECT_EQ(bullets, 1);
  Wait(0.25f + 2 * FrameSeconds);
  EXPECT_TRUE(done);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"shot", "hit"}));
}

// --- enemy ---

TEST_F(ActorViewsTest, AnEnemyIsSetUpFromItsRowAndEntersFromTheRight) {
  EnemyTrans* enemy = MakeActor<EnemyTrans>("Enemy", {});
  EnemyEntity row;
  row.Id = 201;
  row.HpMax = 340.0f;
  row.Attack = 12.0f;
  // The fixture builds the badge hidden, so it is shown first; otherwise the check below would
  // pass even if Setup left it alone.
  enemy->poisonItem->gameObject()->SetActive(true);
  enemy->Setup(row);
  EXPECT_FLOAT_EQ(enemy->enemyData.Hp(), 340.0f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 340.0f);
  EXPECT_EQ(enemy->healthBar->Txt->text(), "340");
  EXPECT_FALSE(Shown(enemy->poisonItem.Get()));

  // The second argument is the length of the walk in seconds.
  enemy->EnterFromRight({250.0f, -100.0f}, 1.5f);
  EXPECT_EQ(enemy->trans->anchoredPosition(), EnemyTrans::EntryStart);
  EXPECT_EQ(Playing(enemy), "walk");
  Wait(1.5f + 2 * FrameSeconds);
  EXPECT_EQ(enemy->trans->anchoredPosition(), Vector2(250.0f, -100.0f));
  EXPECT_EQ(Playing(enemy), "idle");
}

TEST_F(ActorViewsTest, TheTowerStrikeRunsInPlainTime) {
  run_->gameSpeed = 0.0f;
  EnemyTrans* enemy = MakeFighter<EnemyTrans>("Enemy");
  enemy->nearAttackDelayTime = 0.25f;
  enemy->nearAttackTime = 0.5f;
  bool done = false;
  enemy->StrikeInPlace([&] { done = true; });
  // The first sound comes with the call itself, before any frame; the hit sound and the copy of
  // the near attack effect follow after nearAttackDelayTime.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"shot"}));
  Wait(0.25f + 2 * FrameSeconds);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"shot", "hit"}));
  EXPECT_EQ(Count("Slash(Clone)"), 1);
  EXPECT_FALSE(done);
  Wait(0.5f + 2 * FrameSeconds);
  EXPECT_TRUE(done);
}

// --- summon ---

TEST_F(ActorViewsTest, ASummonTakesItsShareOfTheSavedStatsAndKeepsItsHpInTheSnapshot) {
  GameChapterDataManager::NewBattle();
  GameChapterData::SaveBattleData saved;
  saved.HpMax = 1000.0f;
  saved.Attack = 80.0f;
  GameChapterData::SummonPer entry;
  entry.data = saved;
  entry._fAtkPer = 0.5f;
  entry._fHpPer = 0.2f;
  entry._nLeftHp = 150.0f;
  // Must be in place before Setup, which takes the 150 HP left from this entry instead of starting
  // at the full 200.
  Snapshot().summonPer = std::vector<GameChapterData::SummonPer>{entry};

  SummonTrans* summon = MakeActor<SummonTrans>("Summon", {});
  summon->Setup(saved, 0.5f, 0.2f, 0);
  // The shares are 1000 * 0.2 = 200 HP and 80 * 0.5 = 40 attack.
  EXPECT_FLOAT_EQ(summon->summonData.HpMax(), 200.0f);
  EXPECT_FLOAT_EQ(summon->summonData.Attack(), 40.0f);
  EXPECT_FLOAT_EQ(summon->summonData.HpShown(), 150.0f);
  EXPECT_FALSE(Shown(summon->poisonItem.Get()));

  // Unchanged rates leave the HP as it was.
  summon->UpdateRates(0.5f, 0.2f);
  EXPECT_FLOAT_EQ(summon->summonData.Hp(), 150.0f);
  EXPECT_FLOAT_EQ(summon->summonData.HpShown(), 150.0f);
  // A higher HP rate keeps the share of the maximum.
  summon->UpdateRates(0.5f, 0.4f);
  // The maximum becomes 1000 * 0.4 = 400, and 150 of 200 is 75 percent, so 300 HP are shown.
  EXPECT_FLOAT_EQ(summon->summonData.HpMax(), 400.0f);
  EXPECT_FLOAT_EQ(summon->summonData.HpShown(), 300.0f);

  summon->BornAt({-200.0f, -230.0f});
  EXPECT_EQ(summon->trans->anchoredPosition(), Vector2(-200.0f, -230.0f));
  EXPECT_EQ(Playing(summon), "born");
  // Twice the length of the animation, so the check is made well after its end.
  Wait(ActorTimes::Born + 0.5f);
  EXPECT_EQ(Playing(summon), "born");  // the last pose stays until the next request
  summon->WalkInPlace(0.5f);
  EXPECT_EQ(Playing(summon), "walk");
  Wait(0.5f + 2 * FrameSeconds);
  EXPECT_EQ(Playing(summon), "idle");
}

}  // namespace
