/*
 * Tests the player's level, nickname and head picture against small tables installed in SetUp.
 * Tests set experience, diamonds or owned heroes directly on the record, call the manager, and
 * read the result back from the record or the manager's getters. Level marks are cumulative
 * experience totals, so progress within a level is the total minus the previous mark. SetUp
 * installs the tables before it resets the player, because the default head is picked from them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Entities/ProtagonistEntities.h"
#include "Entities/ProtagonistHeadEntities.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ProtagonistHeadUnlockType.h"
#include "Main/GameManager/ProtagonistManager.h"

namespace {

// The image name follows from the id, so head 7 has "head_7". heroId matters for the hero kind and
// stays 0 for the others.
ProtagonistHeadEntity Head(std::int64_t id, ProtagonistHeadUnlockType type, std::int64_t heroId = 0) {
  ProtagonistHeadEntity row;
  row.Id = id;
  row.Image = "head_" + std::to_string(id);
  row.UnlockType = static_cast<std::int32_t>(type);
  row.UnlockId = heroId;
  return row;
}

class ProtagonistManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    PlaceManagers(false);
    Engine::GameObject::Create("Loot")->AddComponent<LootManager>();
    // Levels complete at 100, 250 and 450 experience: the highest level is 4.
    ProtagonistEntities levels;
    // Only the first pair is spelled out; it fixes the element type for the braced pairs after it.
    for (auto [id, need] : {std::pair{1, 100}, {2, 250}, {3, 450}}) {
      ProtagonistEntity row;
      row.Id = id;
      row.NeedExp = need;
      levels.Data.push_back(row);
    }
    ProtagonistHeadEntities heads;
    // Head 7 comes first but needs hero 3, so a new player gets head 2. Head 9 carries a kind the
    // manager does not know.
    heads.Data = {Head(7, ProtagonistHeadUnlockType::Hero, 3), Head(2, ProtagonistHeadUnlockType::Direct),
                  Head(5, ProtagonistHeadUnlockType::Direct), Head(9, static_cast<ProtagonistHeadUnlockType>(6))};
    Protagonist().UseTables(levels, heads);
    // Has to follow UseTables, since the reset chooses the starting head from the new rows.
    Protagonist().ResetProtagonist();
  }
  ProtagonistManager& Protagonist() { return *ProtagonistManager::Instance(); }
};

TEST_F(ProtagonistManagerTest, ANewPlayerStartsAtLevel1WithTheDefaultHeadAndName) {
  EXPECT_EQ(Record().Level(), 1);
  EXPECT_EQ(Record().ProtagonistHeadId(), 2) << "the first head open from the start, in table order";
  EXPECT_EQ(Protagonist().GetNickname(), "Player");
  const auto p = Protagonist().GetPlayerLevelProgress();
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.Progress, 0);
  EXPECT_EQ(p.Need, 100);
}

TEST_F(ProtagonistManagerTest, LevelUpsFollowCumulativeExperience) {
  struct Case {
    std::int32_t startLevel;
    std::int32_t exp;
    std::int32_t level;
    std::int32_t progress;
    std::int32_t need;
    // The level the popup starts from, which is the level before the grant, or 0 when no level was
    // gained.
    std::int32_t levelUpToShow;
  };
  // With 300 experience from level 1, the marks 100 and 250 are passed, giving level 3 with 300 -
  // 250 = 50 progress out of 450 - 250 = 200. At the highest level need is -1 and progress keeps
  // counting past 450, so 9000 gives 8550. Level 3 with 100 experience gives 100 - 250 = -150.
  const Case cases[] = {
      {1, 99, 1, 99, 100, 0},
      {1, 100, 2, 0, 150, 1},
      {1, 300, 3, 50, 200, 1},  // two levels in one grant: the popup shows from 1
      {2, 300, 3, 50, 200, 2},
      {1, 450, 4, 0, -1, 1},    // the highest level
      {4, 9000, 4, 8550, -1, 0},  // nothing beyond it
      {3, 100, 3, -150, 200, 0},  // experience below the level's start: no level is taken away
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.startLevel << " exp " << c.exp);
    // The value is static and would otherwise carry over from the previous case into those that
    // expect 0.
    ProtagonistManager::LevelUpToShow = 0;
    Record().SetLevel(c.startLevel);
    Record().SetExp(c.exp);
    Protagonist().ApplyPlayerLevelUps();
    EXPECT_EQ(Record().Level(), c.level);
    EXPECT_EQ(Record().Exp(), c.exp) << "experience is never lowered";
    std::int32_t progress = 0, need = 0;
    EXPECT_EQ(Protagonist().GetPlayerLevelProgress(progress, need), c.level);
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(need, c.need);
    EXPECT_EQ(ProtagonistManager::LevelUpToShow, c.levelUpToShow);
  }
}

TEST_F(ProtagonistManagerTest, ARepeatedLevelRowIsReportedAndTheFirstCounts) {
  ProtagonistEntities levels;
  for (auto [id, need] : {std::pair{1, 100}, {1, 150}, {3, 450}}) {
    ProtagonistEntity row;
    row.Id = id;
    row.NeedExp = need;
    levels.Data.push_back(row);
  }
  Protagonist().UseTables(levels, {});
  EXPECT_TRUE(Reported("second level row 1"));
  EXPECT_TRUE(Reported("no level row 2"));
  // 120 lies between the two marks given for level 1, so reaching level 2 shows that 100 was used
  // and not 150.
  Record().SetLevel(1);
  Record().SetExp(120);
  Protagonist().ApplyPlayerLevelUps();
  EXPECT_EQ(Record().Level(), 2) << "the first row's mark of 100 counts";
}

TEST_F(ProtagonistManagerTest, ALevelUpRecomputesTheTalentBadge) {
  int refreshes = 0;
  // The override counts how often the condition is evaluated. Returning true also lets the last
  // check see the parent point Talent light up.
  OverrideCondition(RedPointType::TalentBuy, [&] {
    ++refreshes;
    return true;
  });
  Record().SetExp(99);
  Protagonist().ApplyPlayerLevelUps();
  EXPECT_EQ(refreshes, 0);
  // 300 passes two marks at once, 100 and 250, so a refresh per level would count 2 here.
  Record().SetExp(300);
  Protagonist().ApplyPlayerLevelUps();
  EXPECT_EQ(refreshes, 1) << "once per run of level-ups";
  EXPECT_TRUE(RedPointManager::Instance()->IsRedPointOn(RedPointType::Talent));
}

TEST_F(ProtagonistManagerTest, NicknameChangesAreFreeOnceThenCostDiamonds) {
  Record().SetDiamond(0);
  EXPECT_TRUE(Protagonist().ChangeNickname("Ada"));
  EXPECT_EQ(Protagonist().GetNickname(), "Ada");
  EXPECT_EQ(Protagonist().GetNicknameChangeCount(), 1);

  // One diamond short of the price of 200; the refusal must leave name, change count and balance
  // alone.
  Record().SetDiamond(199);
  EXPECT_FALSE(Protagonist().ChangeNickname("Grace"));
  EXPECT_EQ(Protagonist().GetNickname(), "Ada");
  EXPECT_EQ(Protagonist().GetNicknameChangeCount(), 1);
  EXPECT_EQ(Record().Diamond(), 199);

  Record().SetDiamond(250);
  // Payment and new name are expected to go out in a single persist.
  const std::int32_t saves = Record().SaveCount();
  EXPECT_TRUE(Protagonist().ChangeNickname("Grace"));
  EXPECT_EQ(Record().Diamond(), 50);
  EXPECT_EQ(Protagonist().GetNickname(), "Grace");
  EXPECT_EQ(Protagonist().GetNicknameChangeCount(), 2);
  EXPECT_EQ(Record().SaveCount(), saves + 1);
}

TEST_F(ProtagonistManagerTest, UnusableNamesAreRefusedWithNothingChanged) {
  // Uses up the free change, so that an accepted name below costs 200.
  ASSERT_TRUE(Protagonist().ChangeNickname("Ada"));
  // Enough for the four accepted names, 4 x 200 = 800. Accepting more than five in the table would
  // need a larger amount.
  Record().SetDiamond(1000);
  const std::string sixteen = "abcdefghijklmnop";
  // Twice the bytes of the plain string but the same number of letters, which shows that the limit
  // of 16 counts characters and not bytes.
  const std::string sixteenWide = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 16 letters, 32 bytes
  // The literal before "Bo" is split because a hex escape takes in all hex digits that follow, and
  // B is one.
  const std::pair<std::string, bool> cases[] = {
      {"", false}, {"   ", false}, {"\t\n", false}, {sixteen + "q", false},
      {"\xC2\xA0\xE3\x80\x80 ", false},  // no-break and ideographic spaces
      {"\xE3\x80\x80" "Bo", true},
      {sixteen, true}, {sixteenWide, true}, {" Bo ", true},
  };
  for (const auto& [name, accepted] : cases) {
    SCOPED_TRACE("'" + name + "'");
    // Taken anew for each name, because accepted ones change all three values.
    const std::string before = Protagonist().GetNickname();
    const std::int32_t count = Protagonist().GetNicknameChangeCount();
    const std::int32_t diamonds = Record().Diamond();
    EXPECT_EQ(Protagonist().ChangeNickname(name), accepted);
    if (accepted) {
      // " Bo " keeps its outer spaces: blanks count when deciding whether a name is empty but are
      // not trimmed away.
      EXPECT_EQ(Protagonist().GetNickname(), name) << "stored as given";
      EXPECT_EQ(Record().Diamond(), diamonds - 200);
    } else {
      EXPECT_EQ(Protagonist().GetNickname(), before);
      EXPECT_EQ(Protagonist().GetNicknameChangeCount(), count);
      EXPECT_EQ(Record().Diamond(), diamonds);
    }
  }
}

TEST_F(ProtagonistManagerTest, HeadsOpenByKindAndAStaleIdReadsAsTheDefault) {
  // The indexes below follow table order: 0 is head 7, 1 is head 2 and 3 is head 9.
  const auto& heads = Protagonist().GetHeads();
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_FALSE(Protagonist().IsHeadUnlocked(heads[0])) << "hero 3 not owned";
  EXPECT_TRUE(Protagonist().IsHeadUnlocked(heads[1]));
  EXPECT_FALSE(Protagonist().IsHeadUnlocked(heads[3])) << "an unknown kind stays locked";

  EXPECT_FALSE(Protagonist().SelectHead(7));
  EXPECT_EQ(Protagonist().GetHeadId(), 2);
  // Owning hero 3 is the one change between the refused and the accepted selection of head 7.
  Record().UnlockedHeroLevelMap().Set(3, 1);
  EXPECT_TRUE(Protagonist().IsHeadUnlocked(heads[0]));
  EXPECT_TRUE(Protagonist().SelectHead(7));
  EXPECT_EQ(Protagonist().GetHeadId(), 7);
  // An id of 0 asks for the selected head, here 7, while a positive id names a row and gives an
  // empty string if there is none.
  EXPECT_EQ(Protagonist().GetHeadImage(0), "head_7");
  EXPECT_EQ(Protagonist().GetHeadImage(5), "head_5");
  EXPECT_EQ(Protagonist().GetHeadImage(404), "");
  EXPECT_FALSE(Protagonist().SelectHead(404));

  // Written straight to the record, because SelectHead refuses an id that is not in the table. The
  // getters then fall back to head 2, and -1 resolves to the current head just as 0 did.
  Record().SetProtagonistHeadId(404);
  EXPECT_EQ(Protagonist().GetHeadId(), 2);
  EXPECT_EQ(Protagonist().GetHeadImage(-1), "head_2");
}

}  // namespace
