#include <gtest/gtest.h>

#include <cstdint>

#include "../GameManager/SubActivityManager/ActivityFixture.h"
#include "Game/GameChapterDataManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"

namespace {

// The events on the activities' side: the chapter race and the end of a run.
class TaskEventActivitiesTest : public ActivityFixture {
 protected:
  GameChapterData& Run() { return GameChapterDataManager::data; }
};

TEST_F(TaskEventActivitiesTest, OnlyAWonChapterThatCountsForTheRaceScoresInIt) {
  Launch({Config(3, {.duration = 5})});
  auto* race = Activities().GetActivity<LimitedActivityManager>(ActivityIDEnum::LimitedActivityChapter);
  ASSERT_NE(race, nullptr);
  EventDispatcher::OnPassChapter(1, true);  // no match yet: nothing to score in
  ActivityManager::PrevResult = 1;
  ASSERT_TRUE(race->TryStartMatch());
  const std::int32_t started = race->LoadEntrants().front().Score;

  EventDispatcher::OnPassChapter(1, false);  // a chapter won before
  EXPECT_EQ(race->LoadEntrants().front().Score, started);
  EventDispatcher::OnPassChapter(1, true);
  EXPECT_EQ(race->LoadEntrants().front().Score, started + 1);
}

TEST_F(TaskEventActivitiesTest, ClosingARunAppliesTheActivitiesShareAndDeletesTheSnapshot) {
  Activities();
  GameChapterDataManager::NewBattle();
  Run().heroId = 1;
  Run().ChapterCollectCurrencyCount->Set(9, 7);  // balls collected
  EventDispatcher::OnRefreshBuff();
  GameChapterDataManager::SaveBattle();

  EventDispatcher::OnRunClosed();

  EXPECT_TRUE(Run().TriggeredActivityTasks->empty()) << "applied once";
  EXPECT_TRUE(Run().TriggeredBattlePassTasks->empty());
  EXPECT_EQ(ActivityManager::ChapterCollectBallCount, 7);
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  EXPECT_FALSE(Run().isInGame);
}

}  // namespace
