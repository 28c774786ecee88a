/*
 * Checks chapter progress, win and loss results, and the boxes that chapters hand out at certain
 * waves. Progress lives in the player record as a current chapter and wave, with the last claimed
 * box stored beside it; the manager derives the next due box from these and pays it through the
 * loot manager. Small hand-built tables make each expected value easy to work out. Two further
 * fixtures check that results trigger feature unlock rules, and that the boxes in the data set can
 * be claimed to the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/FeatureType.h"
#include "Main/GameManager/LootManager.h"
#include "ProgressionFixture.h"
#include "ProgressionRows.h"

namespace {

using namespace ProgressionRows;

// Three chapters: boxes at waves 2 and 5 of chapter 1, none in chapter 2, one at wave 3 of
// chapter 3. Each box loot gives diamonds equal to its number.
class ChapterManagerTest : public ProgressionFixture {
 protected:
  // Chapter, wave and enemy rows go to the chapter manager, while box loot goes to the loot
  // manager, since a claim crosses both. Progress is reset last so that each test starts at
  // chapter 1, wave 0 with no box claimed.
  void SetUp() override {
    ProgressionFixture::SetUp();
    chapters = ChapterManager::Instance();
    RpgChapterEntities chapterTable;
    chapterTable.Data = {Chapter(1, 1.0f, {2, 5}, {901, 902}, {11, 12, 99}), Chapter(2, 1.5f, {}, {}, {21}),
                         Chapter(3, 2.0f, {3}, {903}, {31})};
    RpgChapterWaveEntities waves;
    // The enemy lists hold 0 and -1 on purpose: neither is an enemy id, and the skeleton lookup
    // has to drop them.
    waves.Data = {Wave(11, {{1, 0, 2}, {2}}), Wave(12, {{3, -1, 1}}), Wave(21, {{4}}), Wave(31, {})};
    EnemyEntities enemies;
    enemies.Data = {Enemy(1, 201), Enemy(2, 202), Enemy(3, 201), Enemy(4, 204)};
    chapters->UseTables(chapterTable, waves, enemies);

    ItemEntities items;
    items.Data = Currencies();
    LootManager::Instance()->UseTables(
        Loots({Loot(901, 0, {{1, 1}}), Loot(902, 0, {{1, 2}}), Loot(903, 0, {{1, 3}})}), items, {});
    chapters->ResetChapterProgress();
  }

  // Dereferences the lookup, so the id must be one of the rows given in the set-up. An unknown id
  // yields null there.
  const RpgChapterEntity& Row(std::int64_t id) { return *chapters->GetChapter(id); }

  ChapterManager* chapters = nullptr;
};

TEST_F(ChapterManagerTest, ANewPlayerStartsAtChapterOne) {
  // The record is dirtied first. Without these values, a reset that did nothing would pass,
  // because the fixture has already reset it once.
  Record().SetCurrentChapter(7);
  Record().SetGainChapterBox(3);
  Record().ChapterEnterCountMap().Set(2, 4);
  chapters->ResetChapterProgress();
  EXPECT_EQ(chapters->GetChapterProgress(), std::make_pair(std::int64_t{1}, 0));
  EXPECT_EQ(chapters->GetSelectedChapter(), 1);
  EXPECT_EQ(chapters->GetLastClaimedBox(), std::make_pair(std::int64_t{0}, 0));
  EXPECT_TRUE(Record().ChapterEnterCountMap().empty());
}

TEST_F(ChapterManagerTest, AFirstWinAdvancesAndPersistsAReplayOnlyMovesTheSelection) {
  chapters->RecordWaveReached(Row(1), 4);
  // Taken after the wave was recorded, so the difference measured below belongs to the win alone.
  const int forced = ForcedPersists();

  EXPECT_TRUE(chapters->WinChapter(Row(1)));
  EXPECT_EQ(chapters->GetChapterProgress(), std::make_pair(std::int64_t{2}, 0));
  EXPECT_EQ(chapters->GetSelectedChapter(), 2);
  EXPECT_EQ(Record().WinChapterCount(), 1);
  EXPECT_EQ(ChapterManager::PrevResult, ChapterManager::ResultWin);
  EXPECT_EQ(ForcedPersists(), forced + 1);

  // Winning chapter 1 again counts for nothing but the selection.
  chapters->SelectChapter(1);
  // The result is static and still says win from the first half. Setting it back shows that the
  // replay writes it again.
  ChapterManager::PrevResult = ChapterManager::ResultRunStarted;
  const int saves = Record().SaveCount();
  EXPECT_FALSE(chapters->WinChapter(Row(1)));
  EXPECT_EQ(chapters->GetCurrentChapter(), 2);
  EXPECT_EQ(chapters->GetSelectedChapter(), 2);
  EXPECT_EQ(Record().WinChapterCount(), 1);
  EXPECT_EQ(ChapterManager::PrevResult, ChapterManager::ResultWin);
  EXPECT_EQ(Record().SaveCount(), saves) << "a replay persists nothing";
}

TEST_F(ChapterManagerTest, ALossCountsAndSetsTheResult) {
  chapters->LoseChapter();
  chapters->LoseChapter();
  EXPECT_EQ(chapters->GetLostChapterCount(), 2);
  EXPECT_EQ(ChapterManager::PrevResult, ChapterManager::ResultLoss);
  EXPECT_EQ(chapters->GetCurrentChapter(), 1);
}

TEST_F(ChapterManagerTest, OnlyAFurtherWaveOfTheCurrentChapterIsRecorded) {
  // Wave 3 is stored, wave 2 is lower and ignored, and the call for chapter 2 is ignored because
  // chapter 1 is still the current one. The record therefore ends at chapter 1, wave 3.
  chapters->RecordWaveReached(Row(1), 3);
  chapters->RecordWaveReached(Row(1), 2);
  chapters->RecordWaveReached(Row(2), 5);
  EXPECT_EQ(chapters->GetChapterProgress(), std::make_pair(std::int64_t{1}, 3));
}

TEST_F(ChapterManagerTest, EntriesAreCountedPerChapterAndInAll) {
  chapters->RecordChapterEnter(1);
  chapters->RecordChapterEnter(3);
  chapters->RecordChapterEnter(1);
  EXPECT_EQ(chapters->GetChapterEnterCount(1), 2);
  EXPECT_EQ(chapters->GetChapterEnterCount(3), 1);
  EXPECT_EQ(chapters->GetChapterEnterCount(2), 0);
  EXPECT_EQ(Record().EnterChapterCount(), 3);
}

TEST_F(ChapterManagerTest, GoldCoefficientFollowsTheCurrentChapterAndStaysAtTheLast) {
  EXPECT_FLOAT_EQ(chapters->GetGoldCoefficient(), 1.0f);
  chapters->WinChapter(Row(1));
  EXPECT_FLOAT_EQ(chapters->GetGoldCoefficient(), 1.5f);
  // Winning the last chapter moves progress to 4, which has no row. The coefficient then stays at
  // the 2.0 of chapter 3, and the loot manager reads the same value.
  chapters->WinChapter(Row(2));
  chapters->WinChapter(Row(3));
  EXPECT_EQ(chapters->GetCurrentChapter(), 4);
  EXPECT_FLOAT_EQ(chapters->GetGoldCoefficient(), 2.0f);
  EXPECT_FLOAT_EQ(LootManager::CurrentGoldCoefficient(), 2.0f);
}

TEST_F(ChapterManagerTest, WavesAndEnemySkeletonsOfAChapter) {
  auto waves = chapters->GetChapterWaves(1);
  ASSERT_EQ(waves.size(), 2u) << "the missing wave 99 is left out";
  EXPECT_EQ(waves[0]->Id, 11);
  EXPECT_EQ(waves[1]->Id, 12);
  // Enemies 1, 2, 3 (not 0 or -1); 1 and 3 share skeleton 201.
  EXPECT_EQ(chapters->GetChapterEnemySpineIds(1), (std::vector<std::int64_t>{201, 202}));
  EXPECT_EQ(chapters->GetChapterEnemySpineIds(2), (std::vector<std::int64_t>{204}));
  EXPECT_EQ(chapters->GetEnemy(77), nullptr);
  EXPECT_EQ(chapters->GetChapter(77), nullptr);
  EXPECT_EQ(chapters->GetLastChapter()->Id, 3);
}

// The box walk: after each step of progress, the box that is due, and claiming it.
struct BoxStep {
  std::int64_t currentChapter;
  std::int32_t currentWave;
  std::optional<ChapterManager::ChapterBox> due;  // LootId unused
};

TEST_F(ChapterManagerTest, BoxesAreDueStrictlyInOrder) {
  const std::vector<BoxStep> steps = {
      {1, 0, ChapterManager::ChapterBox{1, 2, 0, false}},
      {1, 2, ChapterManager::ChapterBox{1, 2, 0, true}},  // claimed below
      {1, 4, ChapterManager::ChapterBox{1, 5, 0, false}},
      {2, 0, ChapterManager::ChapterBox{1, 5, 0, true}},  // the chapter was won: due whatever the wave
      {2, 3, ChapterManager::ChapterBox{3, 3, 0, false}},  // chapter 2 has no box
      {3, 3, ChapterManager::ChapterBox{3, 3, 0, true}},
      {4, 0, std::nullopt},  // every box claimed
  };
  std::int32_t diamonds = 0;
  // The steps depend on each other. Only progress is overwritten each time, while the claim mark
  // carries over, so claiming at step 1 is what makes wave 5 the due box at step 2.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const BoxStep& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    Record().SetCurrentChapter(step.currentChapter);
    Record().SetCurrentChapterWave(step.currentWave);
    auto due = chapters->FindNextChapterBox();
    ASSERT_EQ(due.has_value(), step.due.has_value());
    if (!due) continue;
    EXPECT_EQ(due->ChapterId, step.due->ChapterId);
    EXPECT_EQ(due->Wave, step.due->Wave);
    EXPECT_EQ(due->Claimable, step.due->Claimable);
    // A box that is next in line but not yet reached must refuse the claim, and must still be the
    // due one in the following step.
    if (!due->Claimable) {
      EXPECT_FALSE(chapters->ClaimChapterBox(due->ChapterId, due->Wave).has_value());
      continue;
    }
    auto granted = chapters->ClaimChapterBox(due->ChapterId, due->Wave);
    ASSERT_TRUE(granted.has_value());
    // Find gives null when the item was not granted, so a missing diamond entry adds nothing here
    // and shows up in the total after the loop.
    diamonds += granted->Find(1) ? *granted->Find(1) : 0;
    EXPECT_EQ(chapters->GetLastClaimedBox(), std::make_pair(due->ChapterId, due->Wave));
  }
  EXPECT_EQ(diamonds, 1 + 2 + 3);
  EXPECT_EQ(Record().Diamond(), 6);
}

TEST_F(ChapterManagerTest, AClaimOfABoxThatIsNotDueChangesNothing) {
  Record().SetCurrentChapter(3);
  Record().SetCurrentChapterWave(3);
  const int saves = Record().SaveCount();
  // Every box is reached, but the first of chapter 1 is due: skipping ahead, repeating an
  // earlier wave or naming no box is refused.
  EXPECT_FALSE(chapters->ClaimChapterBox(1, 5).has_value());
  EXPECT_FALSE(chapters->ClaimChapterBox(3, 3).has_value());
  EXPECT_FALSE(chapters->ClaimChapterBox(1, 4).has_value());
  EXPECT_EQ(chapters->GetLastClaimedBox(), std::make_pair(std::int64_t{0}, 0));
  EXPECT_EQ(Record().Diamond(), 0);
  EXPECT_EQ(Record().SaveCount(), saves);

  ASSERT_TRUE(chapters->ClaimChapterBox(1, 2).has_value());
  EXPECT_FALSE(chapters->ClaimChapterBox(1, 2).has_value()) << "a box is claimed once";
  EXPECT_EQ(Record().Diamond(), 1);
}

TEST_F(ChapterManagerTest, ABoxWhoseLootIsGoneIsStillMarkedClaimed) {
  RpgChapterEntities chapterTable;
  // Loot 404 has no row in the loot table, while 901 does. Wave 4 of the record reaches both
  // boxes, so the second can become due as soon as the first is marked.
  chapterTable.Data = {Chapter(1, 1.0f, {2, 4}, {404, 901})};
  chapters->UseTables(chapterTable, {}, {});
  Record().SetCurrentChapterWave(4);
  const int forced = ForcedPersists();

  auto granted = chapters->ClaimChapterBox(1, 2);
  ASSERT_TRUE(granted.has_value());
  // The claim returns a value that is empty, which is different from no value at all: that would
  // mean the claim was refused.
  EXPECT_TRUE(granted->empty());
  EXPECT_EQ(chapters->GetLastClaimedBox(), std::make_pair(std::int64_t{1}, 2));
  EXPECT_EQ(ForcedPersists(), forced + 1) << "the mark is stored even though nothing was granted";
  // The walk goes on to the next box instead of sticking at the broken one.
  auto next = chapters->FindNextChapterBox();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->Wave, 4);
}

// The feature rules run after the result is set: a rule on losses unlocks on the loss itself,
// a rule on chapters passed on the first win and not on a replay.
class ChapterFeatureTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // The two rules wait for different events, one loss and one passed chapter, so a test can tell
    // which event ran them.
    UseTable("FeatureUnlock", R"({"Data": [
      {"Id": 1, "FeatureType": "Blessing", "Image": "", "NameLang": "", "UnlockType": ["LoseGame"], "UnlockNumber": [1]},
      {"Id": 2, "FeatureType": "Hero", "Image": "", "NameLang": "", "UnlockType": ["PassChapter"], "UnlockNumber": [1]}
    ]})");
    chapters = ChapterManager::Instance();
    chapters->ResetChapterProgress();
  }
  ChapterManager* chapters = nullptr;
};

TEST_F(ChapterFeatureTest, ALossUnlocksALossRuleAtOnce) {
  FeatureManager* features = FeatureManager::Instance();
  ASSERT_FALSE(features->IsFeatureUnlocked(FeatureType::Blessing));
  chapters->LoseChapter();
  EXPECT_TRUE(features->IsFeatureUnlocked(FeatureType::Blessing));
  EXPECT_FALSE(features->IsFeatureUnlocked(FeatureType::Hero));
}

TEST_F(ChapterFeatureTest, OnlyAFirstWinRunsTheRules) {
  FeatureManager* features = FeatureManager::Instance();
  // A replay of chapter 1 (already won as far as the record says): no rule is run.
  Record().SetCurrentChapter(2);
  EXPECT_FALSE(chapters->WinChapter(*chapters->GetChapter(1)));
  EXPECT_FALSE(features->IsFeatureUnlocked(FeatureType::Hero));
  // Putting progress back to chapter 1 turns the very same call into a first win, so the only
  // difference between the two halves is the recorded chapter.
  Record().SetCurrentChapter(1);
  EXPECT_TRUE(chapters->WinChapter(*chapters->GetChapter(1)));
  EXPECT_TRUE(features->IsFeatureUnlocked(FeatureType::Hero));
}

// The data set's chapters: every box is reachable in order and the walk ends.
class ChapterDataSetTest : public ProgressionFixture {};

TEST_F(ChapterDataSetTest, EveryBoxCanBeClaimedInOrder) {
  ChapterManager* chapters = ChapterManager::Instance();
  chapters->ResetChapterProgress();
  const auto& rows = chapters->GetChapters();
  ASSERT_FALSE(rows.empty());
  std::size_t boxes = 0;
  for (const auto& row : rows) boxes += row.BoxNeed.size();
  // One past the last chapter counts every chapter as won, so each box is reached whatever its
  // wave and only the order is left to check.
  Record().SetCurrentChapter(rows.back().Id + 1);

  std::size_t claimed = 0;
  while (auto due = chapters->FindNextChapterBox()) {
    ASSERT_TRUE(due->Claimable);
    ASSERT_TRUE(chapters->ClaimChapterBox(due->ChapterId, due->Wave).has_value());
    // The bound also ends the loop: if a claim did not move the walk forward, the same box would
    // come back until the count passes the number of boxes and the test fails instead of hanging.
    ASSERT_LE(++claimed, boxes);
  }
  EXPECT_EQ(claimed, boxes);
}

}  // namespace
