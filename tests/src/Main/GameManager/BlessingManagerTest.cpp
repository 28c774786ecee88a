/*
 * Checks blessings through the manager's public calls and the player record behind it. Activations
 * feed a per-blessing counter, the counter picks a level from the Bless table, and a stored start
 * time decides whether the bonus of that level applies. The tests move the clock by hand, so
 * expiry and the badge are checked to the second. Badge changes on expiry also need an application
 * step, because it is the frame update that notices a blessing running out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Main/GameManager/BlessingManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "ProgressionFixture.h"

namespace {

using Engine::DateTime;

// Levels 0, 1, 2: two activations climb to level 1, three more to level 2.
const std::string kBless = R"({"Data": [
  {"Id": 1, "NeedRV": 0, "BuffValue": 0.05},
  {"Id": 2, "NeedRV": 2, "BuffValue": 0.1},
  {"Id": 3, "NeedRV": 3, "BuffValue": 0.2}
]})";

class BlessingManagerTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    UseTable("Bless", kBless);
    // Placed, as the start scene places it: refreshes reach only a badge manager that is up.
    Engine::GameObject::Create("Badges")->AddComponent<RedPointManager>();
  }
  static BlessingManager& Blessings() { return *BlessingManager::Instance(); }
  // Writes the counter alone. No start time is stored, so a test can reach a level without making
  // the blessing active.
  void SetCount(BlessingIndex b, std::int32_t n) { Record().BlessingCountMap().Set(static_cast<std::int32_t>(b), n); }
  std::int32_t Count(BlessingIndex b) { return Record().BlessingCountMap().Get(static_cast<std::int32_t>(b)); }
  // The offset counts from the default start time, not from the present clock: After(600) followed
  // by After(1800) leaves the clock at 1800 s, not 2400 s.
  void After(double seconds) { SetNow(DefaultNow().AddSeconds(seconds)); }
  static bool BadgeOn() { return RedPointManager::Instance()->IsRedPointOn(RedPointType::BlessingRv); }
};

TEST_F(BlessingManagerTest, LevelFollowsTheActivationsCounted) {
  struct Case {
    std::int32_t count, level;
    float bonus;
    bool isMax;
    std::int32_t progress, need;
  };
  // Progress is what remains after the steps already climbed. Count 4 spends 2 on level 1 and
  // leaves 2 of the 3 needed next; count 5 is 2 + 3 and reaches the top, where progress and need
  // both become -1. Counts beyond that, such as 40, change nothing more.
  const std::vector<Case> cases = {
      {0, 0, 0.05f, false, 0, 2}, {1, 0, 0.05f, false, 1, 2}, {2, 1, 0.1f, false, 0, 3},
      {4, 1, 0.1f, false, 2, 3},  {5, 2, 0.2f, true, -1, -1}, {40, 2, 0.2f, true, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    SetCount(BlessingIndex::Defense, c.count);
    float bonus = 0;
    bool isMax = false;
    std::int32_t progress = 0;
    std::int32_t need = 0;
    EXPECT_EQ(Blessings().GetBlessingLevel(BlessingIndex::Defense, bonus, isMax, progress, need), c.level);
    EXPECT_FLOAT_EQ(bonus, c.bonus);
    EXPECT_EQ(isMax, c.isMax);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(need, c.need);
  }
}

TEST_F(BlessingManagerTest, AnEmptyLadderIsLevelZeroAtTheTop) {
  UseTable("Bless", R"({"Data": []})");
  // The outputs start at values that differ from the expected ones, so the checks below prove that
  // the call writes all four even when the table has no row to read.
  float bonus = 0;
  bool isMax = false;
  std::int32_t progress = 0;
  std::int32_t need = 0;
  EXPECT_EQ(Blessings().GetBlessingLevel(BlessingIndex::Attack, bonus, isMax, progress, need), 0);
  EXPECT_FLOAT_EQ(bonus, 1.0f);
  EXPECT_TRUE(isMax);
  EXPECT_EQ(progress, -1);
  EXPECT_EQ(need, -1);
}

TEST_F(BlessingManagerTest, AnActivationLastsTwentyMinutesAndAnotherWhileActiveRestartsItAndCounts) {
  EXPECT_FALSE(Blessings().IsBlessingActive(BlessingIndex::Hp));
  const int saves = Record().SaveCount();
  Blessings().ActivateBlessing(BlessingIndex::Hp);
  EXPECT_EQ(Count(BlessingIndex::Hp), 1);
  EXPECT_EQ(Record().SaveCount(), saves + 1);
  EXPECT_EQ(Blessings().GetActivationTime(BlessingIndex::Hp), DefaultNow());

  // The end is inclusive: at exactly 1200 s the blessing still counts as active, and one second
  // later it does not. From then on the activation time reads as the minimum date.
  After(1200);
  EXPECT_TRUE(Blessings().IsBlessingActive(BlessingIndex::Hp));
  After(1201);
  EXPECT_FALSE(Blessings().IsBlessingActive(BlessingIndex::Hp));
  EXPECT_EQ(Blessings().GetActivationTime(BlessingIndex::Hp), DateTime::MinValue());

  // Activated again while active: the 1200 s run from the new activation, which counts too.
  SetNow(DefaultNow());
  Blessings().ActivateBlessing(BlessingIndex::Hp);
  After(600);
  Blessings().ActivateBlessing(BlessingIndex::Hp);
  EXPECT_EQ(Count(BlessingIndex::Hp), 3);
  EXPECT_EQ(Blessings().GetActivationTime(BlessingIndex::Hp), DefaultNow().AddSeconds(600));
  ASSERT_TRUE(Blessings().NextExpiry().has_value());
  // The second activation came at 600 s, so the expiry is 600 + 1200 = 1800 s. Had the first start
  // been kept, it would be 1200 s.
  EXPECT_EQ(*Blessings().NextExpiry(), DefaultNow().AddSeconds(1800));
  After(1800);
  EXPECT_TRUE(Blessings().IsBlessingActive(BlessingIndex::Hp));
  After(1801);
  EXPECT_FALSE(Blessings().IsBlessingActive(BlessingIndex::Hp));

  // Counts only grow; the other two were never touched.
  EXPECT_EQ(Count(BlessingIndex::Attack), 0);
  EXPECT_FALSE(Blessings().IsBlessingActive(BlessingIndex::Attack));
}

TEST_F(BlessingManagerTest, FreeBlessingsCountEveryActivation) {
  EXPECT_FALSE(Blessings().IsBlessingFree());
  Blessings().GrantFreeBlessing();
  EXPECT_TRUE(Blessings().IsBlessingFree());
  for (int tap = 0; tap < 5; ++tap) Blessings().ActivateBlessing(BlessingIndex::Attack);
  EXPECT_EQ(Count(BlessingIndex::Attack), 5);
}

TEST_F(BlessingManagerTest, ApplyWritesTheBonusOfActiveBlessingsOnly) {
  SetCount(BlessingIndex::Hp, 4);  // level 1: 0.1
  // Attack gets a count worth level 2 but no activation, so its 0.7 below must survive. A count by
  // itself grants nothing.
  SetCount(BlessingIndex::Attack, 5);
  Blessings().ActivateBlessing(BlessingIndex::Hp);  // count 5 now: level 2, 0.2

  RvData rv;
  rv.HpMaxRate = 9.0f;  // replaced, not added to
  rv.AttackRate = 0.7f;
  rv.DefenseRate = 0.6f;
  Blessings().ApplyBlessings(rv);
  EXPECT_FLOAT_EQ(rv.HpMaxRate, 0.2f);
  EXPECT_FLOAT_EQ(rv.AttackRate, 0.7f);
  EXPECT_FLOAT_EQ(rv.DefenseRate, 0.6f);

  Blessings().ActivateBlessing(BlessingIndex::Attack);  // count 6: still level 2
  Blessings().ActivateBlessing(BlessingIndex::Defense);  // count 1: level 0, 0.05
  RvData all;
  Blessings().ApplyBlessings(all);
  EXPECT_FLOAT_EQ(all.HpMaxRate, 0.2f);
  EXPECT_FLOAT_EQ(all.AttackRate, 0.2f);
  EXPECT_FLOAT_EQ(all.DefenseRate, 0.05f);

  // The three activations share one start time, so one jump ends them together and a fresh record
  // keeps its zero rates.
  After(1201);
  RvData expired;
  Blessings().ApplyBlessings(expired);
  EXPECT_EQ(expired.HpMaxRate, 0.0f);
  EXPECT_EQ(expired.AttackRate, 0.0f);
  EXPECT_EQ(expired.DefenseRate, 0.0f);
}

TEST_F(BlessingManagerTest, TheBadgeTurnsOnInTheFrameTheFirstActiveBlessingRunsOut) {
  Blessings().ActivateBlessing(BlessingIndex::Attack);
  EXPECT_TRUE(BadgeOn());  // two are still inactive
  After(100);
  Blessings().ActivateBlessing(BlessingIndex::Hp);
  After(200);
  Blessings().ActivateBlessing(BlessingIndex::Defense);
  EXPECT_FALSE(BadgeOn());
  ASSERT_TRUE(Blessings().NextExpiry().has_value());
  EXPECT_EQ(*Blessings().NextExpiry(), DefaultNow().AddSeconds(1200));

  // Setting the clock does not run a frame. The step lets the manager compare the new time with
  // the expiry, and at 1200 s the inclusive end keeps the badge off.
  After(1200);
  Engine::Application::Step(0.02f);
  EXPECT_FALSE(BadgeOn());  // the attack blessing's last second

  After(1201);
  Engine::Application::Step(0.02f);
  EXPECT_TRUE(BadgeOn());
  ASSERT_TRUE(Blessings().NextExpiry().has_value());
  // With attack gone, the next to end is the hp blessing, started at 100 s: 100 + 1200 = 1300 s.
  EXPECT_EQ(*Blessings().NextExpiry(), DefaultNow().AddSeconds(1300));

  // Defense, the last to start, ended at 200 + 1200 = 1400 s, so by now no expiry is left to
  // report.
  After(1600);
  Engine::Application::Step(0.02f);
  EXPECT_FALSE(Blessings().NextExpiry().has_value());
}

TEST_F(BlessingManagerTest, AStartingManagerFindsTheNextExpiryOfAStoredActivation) {
  // The record is filled before the test body first asks for the manager. Defense has run 1000 of
  // its 1200 s, leaving 200. The hp entry ended 3800 s ago and must be passed over, although its
  // time is the earliest.
  Record().Blessing().Set(static_cast<std::int32_t>(BlessingIndex::Defense), DefaultNow().AddSeconds(-1000));
  Record().Blessing().Set(static_cast<std::int32_t>(BlessingIndex::Hp), DefaultNow().AddSeconds(-5000));
  ASSERT_TRUE(Blessings().NextExpiry().has_value());
  EXPECT_EQ(*Blessings().NextExpiry(), DefaultNow().AddSeconds(200));
}

}  // namespace
