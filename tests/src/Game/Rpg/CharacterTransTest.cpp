/*
 * Builds hero and enemy actors on a test stage and checks how they show damage, play animations,
 * move, attack and carry statuses. The helpers create an actor with known HP. A test then calls
 * its methods, advances time with Wait or Frames, and inspects its record, skeleton, text panel,
 * sounds and spawned copies. Two HP values run through the tests: the logic HP that the fight
 * changes, and the shown HP that follows when a number appears. Timed checks sit a few frames to
 * either side of the expected moment, so changing a duration or speed means working out the waits
 * again.
 */
#include "Game/Rpg/CharacterTrans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/HeroTrans.h"

namespace {

using Ani = CharacterTrans::SpineAni;
using Type = FloatTextTrans::Type;
using Engine::Vector2;
using Engine::Vector3;

// The parameterised suites further down derive from this class too, so they share its actor
// helpers. The raw pointers the helpers return are never deleted by the tests.
class CharacterTransTest : public ActorFixture {
 protected:
  // The order matters: SetShownHp caps its value at hpMax, so the maximum must be in place before
  // the bar is filled. Both HP values start equal, which lets a test see which of the two a call
  // moves.
  EnemyTrans* MakeEnemy(Parts parts = {}, Vector2 position = {0.0f, -150.0f}, float hp = 100.0f) {
    EnemyTrans* enemy = MakeActor<EnemyTrans>("Enemy", parts, position);
    enemy->enemyData.hpMax = hp;
    enemy->enemyData.hp = hp;
    enemy->SetShownHp(hp);
    return enemy;
  }
  // Starts a new battle in the chapter data before the hero exists, then fills both HP values to
  // 500. As with the enemy, hpMax comes first because the shown value is capped by it.
  HeroTrans* MakeHero(float attack = 100.0f) {
    GameChapterDataManager::NewBattle();
    HeroTrans* hero = MakeActor<HeroTrans>("Hero", {}, {-300.0f, -150.0f});
    hero->heroData.attack = attack;
    hero->heroData.hpMax = 500.0f;
    hero->heroData.SetHp(500.0f);
    hero->SetShownHp(500.0f);
    return hero;
  }
  // Gives an empty string when no animation is current, so a comparison with an expected name
  // fails cleanly instead of dereferencing an empty entry.
  static std::string Playing(const CharacterTrans* actor) {
    const auto entry = actor->characterSpine->state().current();
    return entry ? entry->name() : std::string();
  }
  // Returns -1 for a status that is absent, which keeps it apart from an entry whose count is 0.
  // For poison the count is the number of stacks, for freeze the turns left.
  static int CountStatus(const CharacterTrans* actor, HeroOtherType key) {
    const PersistentState* s = actor->GetData()->Statuses().Find(key);
    return s ? s->count : -1;
  }
};

// --- the two HP values ---

TEST_F(CharacterTransTest, LogicHpChangesAtOnceAndTheBarShowsOnlyTheShownHp) {
  EnemyTrans* enemy = MakeEnemy();
  // Lowers the record alone: 100 - 30 = 70, while the shown value and the bar stay at 100 until a
  // number is displayed.
  enemy->TakeDamage(30.0f);
  EXPECT_FLOAT_EQ(enemy->enemyData.Hp(), 70.0f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 100.0f);
  EXPECT_FLOAT_EQ(enemy->healthBar->Value(), 100.0f);

  // The display half of the same hit. It subtracts the amount from the shown HP and does not take
  // it from the record a second time, which is why Hp() is still 70 at the end.
  enemy->ShowDamage(30.0f, false, false);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 70.0f);
  EXPECT_FLOAT_EQ(enemy->healthBar->Value(), 70.0f);
  EXPECT_FLOAT_EQ(enemy->healthBar->Max(), 100.0f);
  EXPECT_EQ(enemy->healthBar->Txt->text(), "70");

  // 70 + 12.2 gives 82.2. The stored value keeps its fraction and the label alone is rounded up,
  // to 83.
  enemy->ShowHeal(12.2f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 82.2f);
  EXPECT_EQ(enemy->healthBar->Txt->text(), "83");  // rounded up
  EXPECT_FLOAT_EQ(enemy->enemyData.Hp(), 70.0f);   // the heal number showed; the fight heals the record
}

TEST_F(CharacterTransTest, ShownHpIsCappedAtTheMaximumButNotFloored) {
  EnemyTrans* enemy = MakeEnemy();
  enemy->SetShownHp(150.0f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 100.0f);
  EXPECT_EQ(enemy->healthBar->Txt->text(), "100");
  enemy->SetShownHp(-5.5f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), -5.5f);
  EXPECT_FLOAT_EQ(enemy->healthBar->Value(), -5.5f);
  // Rounding up also holds below zero: -5.5 becomes -5, not -6, before it is abbreviated.
  EXPECT_EQ(enemy->healthBar->Txt->text(), UIExtentions::Abbreviate(-5.0f));
}

TEST_F(CharacterTransTest, RecordShortcutsStealReturnAndRestoreOnTheLogicHp) {
  HeroTrans* hero = MakeHero();
  hero->heroData.lifeSteal = 0.1f;
  EnemyTrans* enemy = MakeEnemy();
  enemy->enemyData.damageReturn = 0.25f;
  // Brings the hero to 400 so the heal has room below the maximum. Stealing 10% of 50 adds 5
  // (405), then the enemy returning 25% of 40 takes 10 (395).
  hero->TakeDamage(100.0f);
  EXPECT_FLOAT_EQ(hero->LifeStealHeal(50.0f), 5.0f);
  EXPECT_FLOAT_EQ(hero->heroData.Hp(), 405.0f);
  EXPECT_FLOAT_EQ(enemy->ReturnDamage(40.0f, hero), 10.0f);
  EXPECT_FLOAT_EQ(hero->heroData.Hp(), 395.0f);
  hero->RestoreFullHp();
  EXPECT_FLOAT_EQ(hero->heroData.Hp(), 500.0f);
  EXPECT_FLOAT_EQ(hero->heroData.HpShown(), 500.0f);  // nothing shown by the record shortcuts

  // A dead defender takes nothing and reports neither critical nor block.
  enemy->TakeDamage(200.0f);
  // Both flags start as true so the test proves that ComputeDamageFrom clears them even when it
  // has nothing to compute. The 200 damage before it exceeds the enemy's 100 HP.
  bool crit = true;
  bool blocked = true;
  EXPECT_FLOAT_EQ(enemy->ComputeDamageFrom(hero, 0.0f, crit, blocked, 0.0f, 0.0f), 0.0f);
  EXPECT_FALSE(crit);
  EXPECT_FALSE(blocked);
}

// --- combat texts on the actor ---

TEST_F(CharacterTransTest, QuickHitsMergeIntoOneGrowingNumberMarkedByCopies) {
  EnemyTrans* enemy = MakeEnemy();
  // Held separately so the panel can be searched both while the live number exists and after it
  // has gone.
  const Engine::Transform* panel = enemy->damagePanel.Get();
  enemy->ShowDamage(10.0f, false, false);
  FloatTextTrans* live = enemy->liveDamageText.Get();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->TextFor(Type::Damage)->text(), "-10");
  Wait(0.1f);
  // This hit arrives while the first number is alive, so it is added to that number rather than
  // starting another. The text changes only after a short delay, hence the wait before -30 is
  // expected.
  enemy->ShowDamage(20.0f, false, false);
  Wait(0.32f);
  EXPECT_EQ(live->TextFor(Type::Damage)->text(), "-30");
  enemy->ShowDamage(30.0f, false, false);
  // The two equal texts have different sources. The front one is the live number, still at its old
  // total 10 + 20, and the back one is the copy showing the third hit's own 30. The live one
  // reaches -60 only after the next wait.
  EXPECT_EQ(ShownTexts(panel, Type::Damage).front(), "-30");
  EXPECT_EQ(ShownTexts(panel, Type::Damage).back(), "-30");
  Wait(0.32f);
  EXPECT_EQ(enemy->liveDamageText.Get(), live);
  EXPECT_EQ(live->TextFor(Type::Damage)->text(), "-60");
  EXPECT_FLOAT_EQ(live->Total, 60.0f);
  // Merging affects the text alone: 10 + 20 + 30 has been taken from the shown HP of 100.
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 40.0f);

  // The live number stays LifeTime after its last pop; then the next hit starts a new one.
  Wait(FloatTextTrans::MergeDelay + FloatTextTrans::LifeTime);
  // The reference is already empty here, while the panel is searched one frame later, which gives
  // the removed child a frame to leave.
  EXPECT_EQ(enemy->liveDamageText.Get(), nullptr);
  Frames(1);
  EXPECT_TRUE(ShownTexts(panel, Type::Damage).empty());
  enemy->ShowDamage(5.0f, false, false);
  ASSERT_NE(enemy->liveDamageText.Get(), nullptr);
  EXPECT_NE(enemy->liveDamageText.Get(), live);
  EXPECT_EQ(enemy->liveDamageText->TextFor(Type::Damage)->text(), "-5");
}

// Uses three different amounts so that the live number and the copies can be told apart, which the
// equal texts of the previous test do not allow.
TEST_F(CharacterTransTest, MergeCopiesShowTheirOwnValues) {
  EnemyTrans* enemy = MakeEnemy();
  enemy->ShowDamage(10.0f, false, false);
  Frames(1);
  enemy->ShowDamage(20.0f, false, false);
  Frames(1);
  enemy->ShowDamage(30.0f, false, false);
  // The live number, then a copy per merged hit.
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Damage), (std::vector<std::string>{"-10", "-20", "-30"}));
  // Just past the merge delay the live number already shows the sum 60. The copies need their rise
  // time as well before they are gone and one text remains.
  Wait(FloatTextTrans::MergeDelay + 0.05f);
  EXPECT_EQ(enemy->liveDamageText->TextFor(Type::Damage)->text(), "-60");
  Wait(FloatTextTrans::MergeCopyRiseTime);
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Damage), (std::vector<std::string>{"-60"}));
}

TEST_F(CharacterTransTest, ACriticalHitShowsItsOwnNumberBesideTheLiveOne) {
  // 1000 HP leaves room for all three hits: 1000 - 10 - 50 - 70 = 870.
  EnemyTrans* enemy = MakeEnemy(Parts{}, {0.0f, -150.0f}, 1000.0f);
  enemy->ShowDamage(10.0f, false, false);
  FloatTextTrans* live = enemy->liveDamageText.Get();
  enemy->ShowDamage(50.0f, true, false);
  // A second critical hit right after the first checks that criticals do not merge with each other
  // either. Both keep their own text, and the live total stays 10.
  enemy->ShowDamage(70.0f, true, false);
  Wait(0.4f);
  EXPECT_EQ(enemy->liveDamageText.Get(), live);
  EXPECT_EQ(live->TextFor(Type::Damage)->text(), "-10");
  EXPECT_FLOAT_EQ(live->Total, 10.0f);
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Critical), (std::vector<std::string>{"-50!", "-70!"}));
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 870.0f);
}

TEST_F(CharacterTransTest, EachMergingKindKeepsItsOwnLiveNumber) {
  EnemyTrans* enemy = MakeEnemy();
  HeroTrans* hero = MakeHero();
  enemy->ShowDamage(10.0f, false, false);
  enemy->ShowHeal(4.0f);
  // The returned number appears when the 0.3 s beam ends. The 0.35 s wait outlasts the beam while
  // the damage and heal numbers are still alive, so all three references can be compared.
  enemy->ShowReturnedDamage(3.0f, hero, 0.3f);
  Wait(0.35f);
  ASSERT_NE(enemy->liveDamageText.Get(), nullptr);
  ASSERT_NE(enemy->liveHealText.Get(), nullptr);
  ASSERT_NE(enemy->liveReturnText.Get(), nullptr);
  EXPECT_NE(enemy->liveDamageText.Get(), enemy->liveHealText.Get());
  EXPECT_NE(enemy->liveHealText.Get(), enemy->liveReturnText.Get());
  EXPECT_EQ(enemy->liveHealText->TextFor(Type::Health)->text(), "+4");
  EXPECT_EQ(enemy->liveReturnText->TextFor(Type::Return)->text(), "-3");
}

// One amount with the text it must produce. The type selects which texts are read back and, for
// damage, whether the hit is shown as critical.
struct RoundingCase {
  const char* name;
  float amount;
  bool heal;
  Type type;
  const char* shown;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

// Combines the shared actor helpers with a case parameter, so each case runs on a freshly built
// fixture.
class CharacterTransRoundingTest : public CharacterTransTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(CharacterTransRoundingTest, DamageIsCutDownAndHealRaisedUp) {
  const RoundingCase& c = GetParam();
  EnemyTrans* enemy = MakeEnemy(Parts{}, {0.0f, -150.0f}, 1e9f);
  // Starts far below the maximum of 1e9 and far above zero. The heal is not cut by the cap, and
  // the damage of 1234567 does not push the shown HP below zero.
  enemy->SetShownHp(1e8f);
  if (c.heal) {
    enemy->ShowHeal(c.amount);
  } else {
    enemy->ShowDamage(c.amount, c.type == Type::Critical, false);
  }
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), c.type), (std::vector<std::string>{c.shown}));
}

// Fractions are dropped for damage (12.8 shows as 12) and raised for healing (12.2 shows as 13).
// Large amounts are abbreviated, and a critical hit ends in an exclamation mark. The last argument
// turns the case name into the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterTransRoundingTest,
    ::testing::Values(RoundingCase{"heal_12_2", 12.2f, true, Type::Health, "+13"},
                      RoundingCase{"damage_12_8", 12.8f, false, Type::Damage, "-12"},
                      RoundingCase{"critical_12_8", 12.8f, false, Type::Critical, "-12!"},
                      RoundingCase{"large_damage", 1234567.0f, false, Type::Damage,
                                   "-1.23M"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTransTest, NothingHitShowsMissOrBlockAndKeepsTheShownHp) {
  EnemyTrans* enemy = MakeEnemy();
  // An amount of zero or less counts as no hit. The last flag then decides between the two texts:
  // false gives the miss here, and true gives the block on the next line.
  enemy->ShowDamage(0.0f, false, false);
  // A negative amount must not act as a heal: the shown HP stays at 100.
  enemy->ShowDamage(-3.0f, false, true);
  enemy->ShowTwice();
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 100.0f);
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Miss).size(), 1u);
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Block).size(), 1u);
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Twice).size(), 1u);
  // These texts never become the live damage number, so a later hit cannot merge into them.
  EXPECT_EQ(enemy->liveDamageText.Get(), nullptr);
  Wait(FloatTextTrans::LifeTime + 0.05f);
  EXPECT_EQ(enemy->damagePanel->childCount(), 0u);
}

TEST_F(CharacterTransTest, WithoutTextTemplateOrPanelNothingShowsAndNothingFails) {
  Parts parts;
  // Leaves out the text parts, so the calls below can change the shown HP but display no number.
  parts.texts = false;
  EnemyTrans* enemy = MakeEnemy(parts);
  HeroTrans* hero = MakeHero();
  enemy->ShowDamage(10.0f, false, false);
  enemy->ShowDamage(10.0f, true, false);
  enemy->ShowDamage(0.0f, false, true);
  enemy->ShowHeal(5.0f);
  enemy->ShowTwice();
  enemy->ShowReturnedDamage(2.0f, hero, 0.3f);
  Wait(0.5f);
  // The arithmetic survives without texts: 100 - 10 - 10 + 5 - 2 = 83. The last 2 comes from the
  // beam, which ends within the 0.5 s wait.
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 83.0f);
  EXPECT_EQ(enemy->liveDamageText.Get(), nullptr);
  EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CharacterTransTest, ReturnedDamageLandsWhenTheBeamEnds) {
  HeroTrans* hero = MakeHero();
  EnemyTrans* enemy = MakeEnemy();
  // The enemy returned damage to the hero: the beam runs from the enemy.
  hero->ShowReturnedDamage(25.0f, enemy, 0.3f);
  EXPECT_EQ(Count("EffectTemplate(Clone)"), 1);
  // The checks at 0.25 s and 0.35 s enclose the 0.3 s beam. The shown HP must still be 500 at the
  // first and 475 at the second.
  Wait(0.25f);
  EXPECT_FLOAT_EQ(hero->heroData.HpShown(), 500.0f);
  Wait(0.1f);
  EXPECT_FLOAT_EQ(hero->heroData.HpShown(), 475.0f);
  EXPECT_EQ(ShownTexts(hero->damagePanel.Get(), Type::Return), (std::vector<std::string>{"-25"}));
  Frames(1);
  EXPECT_EQ(Count("EffectTemplate(Clone)"), 0);
}

TEST_F(CharacterTransTest, TheReturnBeamPointsAtTheOtherHitPointAndSpansHalfTheDistance) {
  EnemyTrans* from = MakeEnemy(Parts{}, {0.0f, -150.0f});
  EnemyTrans* to = MakeEnemy(Parts{}, {0.0f, 50.0f});
  // Positions in world space are read below, so the stage needs a frame to be laid out first.
  Frames(1);
  bool done = false;
  from->ShowReturnBeam(to, [&] { done = true; }, 0.3f);
  // The beam is not returned to the caller, so it is looked up by its copy name among the children
  // of the source actor's spine panel.
  Engine::Transform* beam = nullptr;
  for (std::size_t i = 0; i < from->spinePanel->childCount(); ++i) {
    Engine::Transform* child = from->spinePanel->GetChild(i);
    if (child->gameObject()->name() == "EffectTemplate(Clone)") beam = child;
  }
  ASSERT_NE(beam, nullptr);
  EXPECT_TRUE(beam->gameObject()->activeSelf());
  // Measured between the two hit points in world space rather than taken from the 200 units in the
  // arguments. A measured distance of 200 would require an x scale of 100.
  const float distance = glm::length(to->damagePos->position() - from->damagePos->position());
  EXPECT_NEAR(beam->localScale().x, distance * 0.5f, 1e-3f);
  // The target stands straight above the source, so a beam that lies along +x at zero rotation has
  // to turn by 90 degrees.
  EXPECT_NEAR(beam->localEulerAngles().z, 90.0f, 1e-3f);
  Wait(0.35f);
  EXPECT_TRUE(done);
}

// --- animations ---

struct ComboCase {
  const char* name;
  // Whether the skeleton has the separate attack_first and attack2 animations. Without them,
  // attack has to stand in.
  bool optionalAttacks;
  int comboIndex;
  const char* played;
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class CharacterTransComboTest : public CharacterTransTest, public ::testing::WithParamInterface<ComboCase> {};

// Index 0 picks attack_first, odd indices pick attack2 and later even ones pick attack. A missing
// animation falls back to attack, so a combo of any length has something to play.
TEST_P(CharacterTransComboTest, AttackAnimationFollowsTheComboIndex) {
  const ComboCase& c = GetParam();
  Parts parts;
  parts.optionalAttacks = c.optionalAttacks;
  EnemyTrans* enemy = MakeEnemy(parts);
  enemy->PlayAnimation(Ani::Attack, false, {}, c.comboIndex);
  EXPECT_EQ(Playing(enemy), c.played);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterTransComboTest,
                         ::testing::Values(ComboCase{"first_with_own", true, 0, "attack_first"},
                                           ComboCase{"odd_with_own", true, 1, "attack2"},
                                           ComboCase{"even_after_first", true, 2, "attack"},
                                           ComboCase{"odd_again", true, 3, "attack2"},
                                           ComboCase{"first_falls_back", false, 0, "attack"},
                                           ComboCase{"odd_falls_back", false, 1, "attack"},
                                           ComboCase{"even_plain", false, 2, "attack"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTransTest, StatesPlayTheirAnimationsAndUnknownOnesIdle) {
  EnemyTrans* enemy = MakeEnemy();
  // Most states differ in name from their animation, such as Move and walk or Defence and hurt.
  // The value 42 matches no enumerator and checks that the default is idle.
  const std::vector<std::pair<Ani, const char*>> states = {
      {Ani::Idle, "idle"},        {Ani::Move, "walk"},       {Ani::Defence, "hurt"},
      {Ani::Death, "death"},      {Ani::AttackStart, "attack_start"}, {Ani::AttackEnd, "attack_end"},
      {Ani::Bron, "born"},        {static_cast<Ani>(42), "idle"}};
  for (const auto& [state, name] : states) {
    enemy->PlayAnimation(state, true);
    EXPECT_EQ(Playing(enemy), name) << name;
  }
}

TEST_F(CharacterTransTest, OnceCallsBackWhenItCompletesOrAtOnceWhenItCannotPlay) {
  EnemyTrans* enemy = MakeEnemy();
  int hurt = 0;
  enemy->PlayHurt([&] { ++hurt; });
  EXPECT_EQ(hurt, 0);
  // Two frames beyond the animation's length let its completion be processed. The callback runs
  // once, and the actor goes back to a looping idle by itself.
  Wait(ActorTimes::Hurt + 2 * FrameSeconds);
  EXPECT_EQ(hurt, 1);
  EXPECT_EQ(Playing(enemy), "idle");
  EXPECT_TRUE(enemy->characterSpine->state().current()->loop());

  // An actor without a body has no animation that could complete. The callbacks must run inside
  // the calls, otherwise a sequence waiting on them would never go on.
  Parts noBody;
  noBody.body = false;
  EnemyTrans* ghost = MakeActor<EnemyTrans>("Ghost", noBody);
  int done = 0;
  ghost->PlayHurt([&] { ++done; });
  ghost->PlayAnimation(Ani::Death, false, [&] { ++done; });
  EXPECT_EQ(done, 2);
  // The other way of being unable to play: the skeleton exists but the animation has no name. The
  // counter goes from 2 to 3 without any wait.
  enemy->deathAni.clear();
  enemy->PlayAnimation(Ani::Death, false, [&] { ++done; });
  EXPECT_EQ(done, 3);
}

TEST_F(CharacterTransTest, AFrozenActorPlaysNothingAndCompletesAtOnce) {
  EnemyTrans* enemy = MakeEnemy();
  // A chance of 1 makes the freeze certain. The hurt animation plays first, and the skeleton is
  // checked for being frozen once that has run out.
  enemy->TryFreeze(1.0f, 2);
  EXPECT_EQ(Playing(enemy), "hurt");
  Wait(ActorTimes::Hurt + 2 * FrameSeconds);
  EXPECT_TRUE(enemy->characterSpine->freeze());
  int done = 0;
  enemy->PlayAnimation(Ani::Attack, false, [&] { ++done; }, 0);
  enemy->PlayHurt([&] { ++done; });
  enemy->PlayMove();
  // Three calls were made, but PlayMove takes no callback, so two completions are expected. The
  // current animation stays the hurt one the actor froze in.
  EXPECT_EQ(done, 2);
  EXPECT_EQ(Playing(enemy), "hurt");

  // Its poison still hurts it at the next tick.
  HeroTrans* hero = MakeHero(100.0f);
  enemy->AddPoison(0.2f);
  // The tick takes 0.2 x 100 = 20 from the record and from the shown HP, giving 80 in both. With
  // two turns of freeze at the start, one tick does not thaw the actor.
  EXPECT_TRUE(enemy->TickStatusEffects(hero));
  EXPECT_FLOAT_EQ(enemy->enemyData.Hp(), 80.0f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 80.0f);
  EXPECT_EQ(Playing(enemy), "hurt");
}

// --- motion and attacks ---

TEST_F(CharacterTransTest, MoveToWalksUnderTheGameSpeedAndIdlesOnArrival) {
  // At double speed the move of 1 s takes 0.5 s, so the checks at 0.4 s and 0.55 s fall before and
  // after the arrival.
  run_->gameSpeed = 2.0f;
  EnemyTrans* enemy = MakeEnemy();
  bool arrived = false;
  enemy->MoveTo({200.0f, -150.0f}, 1.0f, [&] { arrived = true; });
  EXPECT_EQ(Playing(enemy), "walk");
  Wait(0.4f);
  EXPECT_FALSE(arrived);
  Wait(0.15f);
  EXPECT_TRUE(arrived);
  // Compared without tolerance: the move must finish exactly on its target, not merely close to
  // it.
  EXPECT_EQ(enemy->trans->anchoredPosition(), Vector2(200.0f, -150.0f));
  EXPECT_EQ(Playing(enemy), "idle");
}

struct ShotCase {
  const char* name;
  int comboIndex;
  float gameSpeed;
  // Real seconds from the call to the landing, with the game speed already divided out.
  float expectedSeconds;
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class CharacterTransShotTest : public CharacterTransTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(CharacterTransShotTest, WithoutBulletTheShotLandsAtTheLaunchTime) {
  const ShotCase& c = GetParam();
  run_->gameSpeed = c.gameSpeed;
  Parts parts;
  // Without a bullet there is no flight, so the callback falls due at the launch itself.
  parts.bullet = false;
  HeroTrans* hero = MakeActor<HeroTrans>("Hero", parts);
  hero->bulletDelayTime = 0.6f;
  hero->firstAttackDelayTime = 0.4f;
  bool done = false;
  hero->Shoot(Vector3(500.0f, 0.0f, 0.0f), [&] { done = true; }, c.comboIndex);
  // The shot sound belongs to the start of the attack and is already there before any time passes.
  // The muzzle effect waits for the launch.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"shot"}));
  // Stops two frames short, then runs three more. This pins the landing to within a few frames of
  // the expected time.
  Wait(c.expectedSeconds - 2 * FrameSeconds);
  EXPECT_FALSE(done);
  EXPECT_EQ(Count("Muzzle(Clone)"), 0);
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(Count("Muzzle(Clone)"), 1);
}

// The first hit of a combo adds firstAttackDelayTime: 0.6 + 0.4 = 1.0 s, while a later one waits
// 0.6 s. Triple speed divides the whole wait, giving 1/3 s and 0.2 s.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterTransShotTest,
                         ::testing::Values(ShotCase{"first_hit_waits_longer", 0, 1.0f, 1.0f},
                                           ShotCase{"later_hit", 1, 1.0f, 0.6f},
                                           ShotCase{"triple_speed", 1, 3.0f, 0.2f},
                                           ShotCase{"triple_speed_first", 0, 3.0f, 1.0f / 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTransTest, TheBulletFliesAtItsSpeedAndDoneFiresOnArrival) {
  HeroTrans* hero = MakeActor<HeroTrans>("Hero", {});
  Frames(1);  // the canvas lays the stage out
  const Vector3 start = hero->attackPos->position();
  const Vector3 target = start + Vector3(0.0f, 300.0f, 0.0f);
  hero->bulletSpeed = 600.0f;  // half a second of flight
  hero->bulletDelayTime = 0.25f;
  std::vector<std::string> order;
  // Combo index 1 avoids the extra first-hit delay, so launch is at 0.25 s and arrival 0.5 s
  // later, at 0.75 s. Collecting into a list would also reveal a callback that ran twice.
  hero->Shoot(target, [&] { order.push_back("done"); }, 1);
  Wait(0.25f + 2 * FrameSeconds);
  ASSERT_EQ(attackLayer_->childCount(), 1u);
  Engine::Transform* bullet = attackLayer_->GetChild(0);
  EXPECT_TRUE(bullet->gameObject()->activeSelf());
  EXPECT_NEAR(bullet->localEulerAngles().z, 90.0f, 1e-3f);  // +x points at the target
  EXPECT_GT(bullet->position().y, start.y);
  EXPECT_LT(bullet->position().y, target.y);
  // About 0.65 s in all, still before the arrival at 0.75 s. The following wait passes it.
  Wait(0.4f);
  EXPECT_TRUE(order.empty());
  Wait(0.1f + 2 * FrameSeconds);
  EXPECT_EQ(order, (std::vector<std::string>{"done"}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"shot", "hit"}));
  Frames(1);
  EXPECT_EQ(attackLayer_->childCount(), 0u);
}

TEST_F(CharacterTransTest, ABulletWithoutSpeedLandsAtOnceInsteadOfNever) {
  HeroTrans* hero = MakeActor<HeroTrans>("Hero", {});
  // Flight time is distance divided by speed, so a speed of zero gives no finite time. The
  // callback must still come soon after the 0.1 s launch delay.
  hero->bulletSpeed = 0.0f;
  hero->bulletDelayTime = 0.1f;
  bool done = false;
  hero->Shoot(Vector3(100.0f, 100.0f, 0.0f), [&] { done = true; }, 1);
  Wait(0.25f);
  EXPECT_TRUE(done);
}

struct MeleeCase {
  const char* name;
  Vector2 from;
  Vector2 target;
  float radius;
  // Whether the approach ends in a strike. It is also the value the callback must receive.
  bool reached;
  Vector2 end;
  // Walking time only; the test adds the strike time itself when the target is reached.
  float moveSeconds;
};
void PrintTo(const MeleeCase& c, std::ostream* os) { *os << c.name; }

class CharacterTransMeleeTest : public CharacterTransTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(CharacterTransMeleeTest, ApproachesWithinReachOrStepsCloser) {
  const MeleeCase& c = GetParam();
  EnemyTrans* enemy = MakeEnemy(Parts{}, c.from);
  enemy->nearAttackDelayTime = 0.25f;
  enemy->nearAttackTime = 0.25f;
  int calls = 0;
  // Starts as the opposite of the expected result, so a callback that never runs cannot pass by
  // chance.
  bool reached = !c.reached;
  enemy->MeleeApproach(c.target, c.radius, [&](bool r) {
    ++calls;
    reached = r;
  }, 1);
  // A strike adds its delay and its duration, 0.25 + 0.25 s. Coming from the left, 220 / 240 s of
  // walking plus 0.5 s gives about 1.42 s.
  const float total = c.moveSeconds + (c.reached ? 0.5f : 0.0f);
  // Opens a window of three frames on each side of the expected end. The callback must fall inside
  // it, exactly once.
  Wait(total - 3 * FrameSeconds);
  EXPECT_EQ(calls, 0);
  Wait(6 * FrameSeconds);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(reached, c.reached);
  EXPECT_NEAR(enemy->trans->anchoredPosition().x, c.end.x, 1e-3f);
  EXPECT_NEAR(enemy->trans->anchoredPosition().y, c.end.y, 1e-3f);
  if (c.reached) {
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"shot", "hit"}));
    EXPECT_EQ(Count("Slash(Clone)"), 1);
  } else {
    // Stepping closer without striking must stay silent, since the sounds belong to the attack.
    EXPECT_TRUE(Sounds().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterTransMeleeTest,
    ::testing::Values(
        // Right of the target, within one step: strikes from where it stands.
        MeleeCase{"close_on_the_right", {100, -150}, {0, -150}, 0.0f, true, {100, -150}, 0.0f},
        // 150 away with radius 0: one step of 120 closer in 0.5 s, no strike.
        MeleeCase{"out_of_reach", {150, -150}, {0, -150}, 0.0f, false, {30, -150}, 0.5f},
        // Left of the target: walks round to 120 on its right (220 units at 240 per second).
        MeleeCase{"from_the_left", {-100, -150}, {0, -150}, 0.0f, true, {120, -150}, 220.0f / 240.0f},
        // Farther right within a wide reach: stops 120 short of the target.
        MeleeCase{"walks_up_from_the_right", {400, -150}, {0, -150}, 3.0f, true, {120, -150}, 280.0f / 240.0f},
        // The vertical gap counts four times: 30 above is just within one step...
        MeleeCase{"thirty_above", {0, -120}, {0, -150}, 0.0f, true, {0, -120}, 0.0f},
        // ...31 above is not.
        MeleeCase{"thirty_one_above", {0, -119}, {0, -150}, 0.0f, false, {0, -239}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTransTest, AnActorWithoutRectangleDoesNotMove) {
  // A plain object that the fixture's MakeActor has not set up, so the component has no rectangle
  // to move.
  auto* go = Engine::GameObject::Create("Loose", stage_->gameObject());
  auto* loose = go->AddComponent<EnemyTrans>();
  int falses = 0;
  int dones = 0;
  // The result is reported as not reached, and within the call: no time passes before the counters
  // are read. Only a false answer is counted here.
  loose->MeleeApproach({0, -150}, 1.0f, [&](bool r) { falses += r ? 0 : 1; }, 0);
  loose->MoveNear({0, -150}, [&] { ++dones; });
  EXPECT_EQ(falses, 1);
  EXPECT_EQ(dones, 1);
}

TEST_F(CharacterTransTest, StepsBackFromAPointWithinTheStageRows) {
  EnemyTrans* enemy = MakeEnemy(Parts{}, {50.0f, -150.0f});
  bool done = false;
  enemy->MoveNear({0.0f, -150.0f}, [&] { done = true; });
  // From x = 50 to x = 180 is 130 units, about 0.54 s at 240 units per second.
  Wait(130.0f / 240.0f + 2 * FrameSeconds);
  EXPECT_TRUE(done);
  EXPECT_NEAR(enemy->trans->anchoredPosition().x, 180.0f, 1e-3f);

  // Straight above the point: the stand point is held to the lowest row.
  EnemyTrans* high = MakeEnemy(Parts{}, {0.0f, 0.0f});
  // An empty callback is allowed, so the position is checked after a wait long enough for the
  // walk.
  high->MoveNear({0.0f, -150.0f}, {});
  Wait(1.0f);
  EXPECT_NEAR(high->trans->anchoredPosition().y, CharacterTrans::StageMaxY, 1e-3f);
}

// --- effects ---

TEST_F(CharacterTransTest, HitEffectsDependOnTheAttacker) {
  EnemyTrans* enemy = MakeEnemy();
  // A negative attacker id selects the first blood effect together with the damage effect. Id 0
  // and above use the second blood effect instead.
  enemy->PlayHitEffects(-1);
  EXPECT_EQ(Count("Blood(Clone)"), 1);
  EXPECT_EQ(Count("Blood2(Clone)"), 0);
  EXPECT_EQ(Count("Damage(Clone)"), 1);
  enemy->PlayHitEffects(0);  // a summon's hit: the two generic effects only
  EXPECT_EQ(Count("Blood2(Clone)"), 1);
  EXPECT_EQ(Count("HeroHit(Clone)"), 0);
  enemy->PlayHitEffects(HeroId);
  EXPECT_EQ(Count("HeroHit(Clone)"), 1);
  EXPECT_EQ(Count("HeroMark(Clone)"), 1);
  enemy->PlayHitEffects(999);  // a hero without entry shows neither of its own
  EXPECT_EQ(Count("HeroHit(Clone)"), 1);

  // One-shots go when their animation ends; the hero's mark after 5 s of plain time, even
  // while the game speed holds the battle.
  Wait(ActorTimes::Effect + 2 * FrameSeconds);
  EXPECT_EQ(Count("Damage(Clone)"), 0);
  EXPECT_EQ(Count("HeroHit(Clone)"), 0);
  EXPECT_EQ(Count("HeroMark(Clone)"), 1);
  run_->gameSpeed = 0.0f;
  run_->ApplyGameSpeed();
  // The time already spent was the effect length plus two frames, so this wait ends two frames
  // before the mark's lifetime. The four frames after it cross that limit.
  Wait(CharacterTrans::HeroHitEffectLifetime - ActorTimes::Effect - 4 * FrameSeconds);
  EXPECT_EQ(Count("HeroMark(Clone)"), 1);
  Wait(4 * FrameSeconds);
  EXPECT_EQ(Count("HeroMark(Clone)"), 0);
}

TEST_F(CharacterTransTest, TheCatalogueGivesTheFirstEntryAndSpecialEffectsCopyTheirTemplates) {
  EnemyTrans* enemy = MakeEnemy();
  HeroOtherEffect* catalogue = enemy->effectTemplate->heroOtherEffect.Get();
  Engine::Transform* holder = enemy->effectTemplate->transform();
  HeroEffects second;
  // Repeats an id that the catalogue already holds. The lookup must return the earlier entry and
  // leave this one unreachable.
  second.id = HeroId;
  second.attackSpine = MakeEffect("Shadowed", holder);
  catalogue->spines.push_back(second);
  EXPECT_EQ(catalogue->GetAttackSpine(HeroId)->gameObject()->name(), "HeroHit");
  EXPECT_EQ(catalogue->GetAttackSpine(7), nullptr);
  EXPECT_EQ(catalogue->GetAttackEffect(7), nullptr);

  HeroSpecialEffect special;
  special.type = 3;
  special.spine = MakeEffect("Special", holder);
  // Position and scale differ from the defaults, so the checks on the copies can only pass if the
  // template's own values were carried over.
  special.spine->transform()->SetLocalPosition({10.0f, 20.0f, 0.0f});
  special.spine->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
  special.trans = MakeNode("SpecialMark", holder);
  special.trans->SetLocalScale({3.0f, 3.0f, 1.0f});
  catalogue->specialSpines.push_back(special);
  EXPECT_EQ(catalogue->GetSpecialSpine(4), nullptr);

  enemy->PlaySpecialEffect(3);
  EXPECT_EQ(Count("Special(Clone)"), 1);
  // Unlike PlaySpecialEffect, the Create calls hand the copy to the caller and do not remove it
  // when its animation ends.
  Engine::SkeletonAnimation* kept = enemy->CreateSpecialSkeleton(3);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->transform()->parent(), enemy->spinePanel.Get());
  EXPECT_EQ(kept->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
  EXPECT_EQ(kept->transform()->localScale(), Vector3(2.0f, 2.0f, 1.0f));
  Engine::Transform* mark = enemy->CreateSpecialObject(3);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->localScale(), Vector3(3.0f, 3.0f, 1.0f));
  EXPECT_EQ(enemy->CreateSpecialObject(4), nullptr);
  // The one-shot goes when it has played; the created ones stay.
  Wait(ActorTimes::Effect + 2 * FrameSeconds);
  // Two copies existed after the calls above. The one left is the created one, since the one-shot
  // has finished.
  EXPECT_EQ(Count("Special(Clone)"), 1);
  EXPECT_EQ(Count("SpecialMark(Clone)"), 1);
}

TEST_F(CharacterTransTest, PrepareSkeletonsHidesTheTemplatesAndPutsThemUnderTheGameSpeed) {
  // Set before the actor is built, so its skeletons must pick up the speed during their
  // preparation.
  run_->gameSpeed = 3.0f;
  EnemyTrans* enemy = MakeEnemy();
  for (Engine::SkeletonAnimation* effect : enemy->EffectSkeletons()) {
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(effect->timeScale(), 3.0f);
  }
  EXPECT_EQ(enemy->EffectSkeletons().size(), 9u);
  EXPECT_FLOAT_EQ(enemy->characterSpine->timeScale(), 3.0f);
  // A copy starts with the template's speed.
  enemy->PlayHitEffects(-1);
  // At triple speed the copy finishes in a third of the normal effect time. A copy running at
  // plain speed would still be there.
  Wait(ActorTimes::Effect / 3.0f + 2 * FrameSeconds);
  EXPECT_EQ(Count("Damage(Clone)"), 0);
}

TEST_F(CharacterTransTest, MissingEffectsStillCallBack) {
  Parts bare;
  bare.effects = false;
  bare.muzzle = false;
  bare.badge = false;
  EnemyTrans* enemy = MakeEnemy(bare);
  int done = 0;
  // With no effect to play, the buff and death callbacks run within the calls. The counter is 2
  // before any time has passed.
  enemy->PlayBuffEffect([&] { ++done; });
  enemy->PlayDeathEffect([&] { ++done; });
  enemy->PlayHitEffects(HeroId);
  enemy->PlayRemoteAttackEffect();
  enemy->AddPoison(0.1f);
  EXPECT_EQ(done, 2);
  // The status entry is recorded even though neither its effect nor its badge can be shown, so the
  // poison still counts in the fight.
  EXPECT_EQ(CountStatus(enemy, HeroOtherType::Poison), 1);
  EXPECT_EQ(NewErrors(), 0);

  EnemyTrans* full = MakeEnemy();
  full->PlayBuffEffect([&] { ++done; });
  // The control case: when the effect exists, the callback waits for its animation and the copy is
  // then removed.
  EXPECT_EQ(Count("Buff(Clone)"), 1);
  Wait(ActorTimes::Effect + 2 * FrameSeconds);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(Count("Buff(Clone)"), 0);
}

// --- statuses ---

TEST_F(CharacterTransTest, PoisonStacksAndHurtsBySumTimesTheHerosAttack) {
  HeroTrans* hero = MakeHero(100.0f);
  EnemyTrans* enemy = MakeEnemy(Parts{}, {0.0f, -150.0f}, 1000.0f);
  for (int i = 0; i < 3; ++i) enemy->AddPoison(0.2f);
  EXPECT_EQ(CountStatus(enemy, HeroOtherType::Poison), 3);
  EXPECT_EQ(Count("Poison(Clone)"), 1);  // one effect for all stacks
  EXPECT_TRUE(enemy->poisonItem->gameObject()->activeSelf());
  EXPECT_EQ(enemy->poisonItem->countTxt->text(), "3");

  // The stacks add up before the attack multiplies them: (0.2 + 0.2 + 0.2) x 100 = 60. It shows as
  // a single number, not one per stack.
  EXPECT_TRUE(enemy->TickStatusEffects(hero));
  EXPECT_FLOAT_EQ(enemy->enemyData.Hp(), 940.0f);
  EXPECT_FLOAT_EQ(enemy->enemyData.HpShown(), 940.0f);
  EXPECT_EQ(ShownTexts(enemy->damagePanel.Get(), Type::Damage), (std::vector<std::string>{"-60"}));
  EXPECT_EQ(Playing(enemy), "hurt");
  Wait(ActorTimes::Hurt + 2 * FrameSeconds);
  EXPECT_EQ(Playing(enemy), "idle");
  // The hero's attack is read at each tick.
  hero->heroData.attack = 200.0f;
  enemy->TickStatusEffects(hero);
  // The same three stacks with an attack of 200 now take 120, so 940 becomes 820. Storing the
  // damage when the poison is added would break this.
  EXPECT_FLOAT_EQ(enemy->enemyData.Hp(), 820.0f);
}

TEST_F(CharacterTransTest, FreezeLastsItsTurnsAndThawsInPlainTime) {
  HeroTrans* hero = MakeHero();
  EnemyTrans* enemy = MakeEnemy();
  enemy->TryFreeze(1.0f, 2);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"freeze"}));
  EXPECT_EQ(Count("Freeze(Clone)"), 1);
  EXPECT_TRUE(enemy->enemyData.IsFrozen());
  Wait(ActorTimes::Hurt + 2 * FrameSeconds);

  // A second freeze resets the turns and shows nothing new.
  EXPECT_FALSE(enemy->TickStatusEffects(hero));
  EXPECT_EQ(CountStatus(enemy, HeroOtherType::Freeze), 1);
  enemy->TryFreeze(1.0f, 2);
  // The count had dropped to 1 and is set back to 2. Freezing again replaces the remaining turns
  // rather than adding to them, which would give 3.
  EXPECT_EQ(CountStatus(enemy, HeroOtherType::Freeze), 2);
  EXPECT_EQ(Count("Freeze(Clone)"), 1);
  EXPECT_EQ(Sounds().size(), 1u);

  EXPECT_FALSE(enemy->TickStatusEffects(hero));
  // The thaw: reported at once, the status gone 0.2 s later even with the battle paused.
  run_->gameSpeed = 0.0f;
  run_->ApplyGameSpeed();
  // The tick on the actor's last frozen turn returns true at once, but IsFrozen stays true until
  // the thaw delay has passed. Code acting on the return value must not assume the status is
  // already gone.
  EXPECT_TRUE(enemy->TickStatusEffects(hero));
  EXPECT_TRUE(enemy->enemyData.IsFrozen());
  Wait(CharacterTrans::ThawDelay + 2 * FrameSeconds);
  EXPECT_FALSE(enemy->enemyData.IsFrozen());
  EXPECT_FALSE(enemy->characterSpine->freeze());
  EXPECT_EQ(Playing(enemy), "idle");
}

TEST_F(CharacterTransTest, AFailedFreezeRollChangesNothing) {
  EnemyTrans* enemy = MakeEnemy();
  // A chance of 0 always fails, so no entry, sound or effect may appear.
  enemy->TryFreeze(0.0f, 3);
  EXPECT_FALSE(enemy->enemyData.IsFrozen());
  EXPECT_TRUE(Sounds().empty());
  // With no statuses there is nothing to compute from the hero's attack, so a null hero is
  // accepted here.
  EXPECT_FALSE(enemy->TickStatusEffects(nullptr));
}

TEST_F(CharacterTransTest, TheHerosTraitsGoOntoTheTargetAndUnknownKeysAreReported) {
  HeroTrans* hero = MakeHero();
  // The summon trait is passed over: it leaves no status on the target and raises no error, as the
  // later counts of two statuses and one error show.
  hero->heroData.others.Insert(HeroOtherType::Summon, {5.0f, 0.5f});
  hero->heroData.others.Insert(HeroOtherType::Poison, {0.3f});
  // The first value is the chance, here certain, and the second the turns. 2.9 is cut to 2, not
  // rounded to 3.
  hero->heroData.others.Insert(HeroOtherType::Freeze, {1.0f, 2.9f});
  // A key outside the known ones is reported as an error but does not stop the poison and freeze
  // from being applied.
  hero->heroData.others.Insert(static_cast<HeroOtherType>(9), {1.0f});
  EnemyTrans* enemy = MakeEnemy();
  hero->ApplyOnHitEffects(enemy);
  EXPECT_EQ(CountStatus(enemy, HeroOtherType::Poison), 1);
  EXPECT_FLOAT_EQ(enemy->enemyData.Statuses().Find(HeroOtherType::Poison)->amount, 0.3f);
  EXPECT_EQ(CountStatus(enemy, HeroOtherType::Freeze), 2);  // turns truncated
  EXPECT_EQ(enemy->enemyData.Statuses().size(), 2u);
  EXPECT_EQ(NewErrors(), 1);
  EXPECT_TRUE(Reported("unknown key: 9"));
}

TEST_F(CharacterTransTest, TheDeathEffectRemovesTheStatusEffectsButKeepsTheEntries) {
  EnemyTrans* enemy = MakeEnemy();
  enemy->AddPoison(0.2f);
  enemy->TryFreeze(1.0f, 1);
  bool done = false;
  // The actor is frozen at this point, yet the death effect still plays to its end and calls back,
  // unlike the actor's own animations.
  enemy->PlayDeathEffect([&] { done = true; });
  Frames(1);
  EXPECT_EQ(Count("Poison(Clone)"), 0);
  EXPECT_EQ(Count("Freeze(Clone)"), 0);
  EXPECT_EQ(Count("Death(Clone)"), 1);
  // Only the visible copies are removed. Both entries stay in the record, so code that runs after
  // a death can still find them.
  EXPECT_EQ(enemy->enemyData.Statuses().size(), 2u);
  EXPECT_FALSE(done);
  Wait(ActorTimes::Effect + 2 * FrameSeconds);
  EXPECT_TRUE(done);
  EXPECT_EQ(Count("Death(Clone)"), 0);
}

}  // namespace
