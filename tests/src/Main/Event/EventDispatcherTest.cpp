#include <gtest/gtest.h>

#include <cstdint>

#include "Game/GameChapterDataManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "ProgressionFixture.h"
#include "../GameManager/ProgressionRows.h"

namespace {

// The run snapshot and the activities' copy of the last result live for the process.
const bool kReset = ProgressionFixture::RegisterStaticReset([] {
  GameChapterDataManager::data = GameChapterDataManager::Data{};
  ActivityManager::PrevResult = 0;
});

class TaskEventTest : public ProgressionFixture {
 protected:
  GameChapterData& Run() { return GameChapterDataManager::data; }

  // The buffered amount of a type; -1 when the run holds no entry (or no buffer) for it.
  std::int32_t Buffered(ActivityTaskType type) {
    if (!Run().TriggeredActivityTasks) return -1;
    const std::int32_t* amount = Run().TriggeredActivityTasks->Find(type);
    return amount ? *amount : -1;
  }
};

TEST_F(TaskEventTest, OutsideARunTheLevelUpIsAppliedAtOnceAndPersisted) {
  const int plain = PlainPersists();
  const int forced = ForcedPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_EQ(PlainPersists(), plain + 1);
  EXPECT_EQ(ForcedPersists(), forced);
  EXPECT_FALSE(Run().TriggeredActivityTasks.has_value()) << "no buffer is made outside a run";
}

TEST_F(TaskEventTest, DuringARunLevelUpsAreSummedInTheSnapshotAndNotPersisted) {
  GameChapterDataManager::NewBattle();
  Run().TriggeredActivityTasks->Set(ActivityTaskType::GotGem, 4);
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);
  EventDispatcher::OnHeroLevelUp(3);  // another hero: the activities count level-ups, not heroes

  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), 2);
  EXPECT_EQ(Buffered(ActivityTaskType::GotGem), 4) << "other types keep their sums";
  EXPECT_EQ(PlainPersists(), plain);
}

TEST_F(TaskEventTest, DuringATrialRunNothingIsCounted) {
  GameChapterDataManager::NewBattle();
  Run().isTryHero = true;
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), -1);
  EXPECT_TRUE(Run().TriggeredActivityTasks->empty());
  EXPECT_EQ(PlainPersists(), plain) << "not applied at once either";
}

TEST_F(TaskEventTest, AfterTheRunEndsTheLeftOverSnapshotNoLongerBuffers) {
  GameChapterDataManager::NewBattle();
  GameChapterDataManager::ClearSavedBattle();  // the run's data stays for the end-of-run steps
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), -1);
  EXPECT_EQ(PlainPersists(), plain + 1);
}

TEST_F(TaskEventTest, ARunWithoutItsBufferAppliesAtOnce) {
  Run().isInGame = true;  // a snapshot from before the buffer existed
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_FALSE(Run().TriggeredActivityTasks.has_value());
  EXPECT_EQ(PlainPersists(), plain + 1);
}

TEST_F(TaskEventTest, AHeroLevelUpRaisesTheEventAndAFailedOneDoesNot) {
  using namespace ProgressionRows;
  HeroManager* heroes = HeroManager::Instance();
  HeroEntities heroTable;
  heroTable.Data = {Hero(1, 0, 0)};
  HeroLevelEntities levels;
  levels.Data = {HeroLevel(1, 1, 0, 0), HeroLevel(1, 2, 10, 2)};
  heroes->UseTables(heroTable, levels);
  heroes->ResetHeroes();
  GameChapterDataManager::NewBattle();

  EXPECT_FALSE(heroes->LevelUpHero(1)) << "no shards yet";
  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), -1);

  Record().UnlockedHeroShardMap().Set(1, 10);
  Record().SetHeroLevelUpMedal(2);
  ASSERT_TRUE(heroes->LevelUpHero(1));
  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), 1);
}

// ---------------------------------------------------------------------------------------------
// The activities' copy of the last run's result follows the chapter's.

TEST_F(TaskEventTest, TheActivitiesSeeTheLastRunsResult) {
  ChapterManager* chapters = ChapterManager::Instance();
  chapters->ResetChapterProgress();

  chapters->LoseChapter();
  EXPECT_EQ(ActivityManager::PrevResult, ChapterManager::ResultLoss);

  ASSERT_NE(chapters->GetChapter(1), nullptr);
  chapters->WinChapter(*chapters->GetChapter(1));
  EXPECT_EQ(ActivityManager::PrevResult, ChapterManager::ResultWin);
}

}  // namespace
