#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../GameManager/SubActivityManager/ActivityFixture.h"
#include "Game/GameChapterDataManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"
#include "RecordingStore.h"
#include "Storage/PreferenceStore.h"

namespace {

// The events on the activities' side: the chapter race and the end of a run.
class TaskEventActivitiesTest : public ActivityFixture {
 protected:
  // The pass task stored below: a daily RefreshBuff task of the data set's Task table (target
  // 2), in the period of March 2026.
  static constexpr std::int64_t PassRefreshBuffTask = 111;
  static constexpr std::int32_t PassSlot = 1;
  static constexpr std::int64_t OpeningRefreshBuffTask = 1;

  GameChapterData& Run() { return GameChapterDataManager::data; }
  static BattlePassManager& Pass() { return *BattlePassManager::Instance(); }

  // The opening event on its first day with one RefreshBuff task, and a stored pass task of
  // that type with progress 1.
  OpeningActivityManager& OpeningAndPassTask() {
    UseTable("OpeningTask", R"({"Data": [
      {"Id": 1, "Day": 1, "Task": "RefreshBuff", "Param1": 5, "Param2": 0, "Reward": 901}
    ]})");
    SetNow(Utc(2026, 3, 5, 12));
    Launch({Config(1, {.duration = 7})});
    BattlePassManager::Task task;
    task.SlotId = PassSlot;
    task.TaskId = PassRefreshBuffTask;
    task.IsDaily = true;
    task.CreateTime = Utc(2026, 3, 5, 8);
    task.Progress = 1;
    Record().BattlePassTaskDetailMap().Set(PassSlot, BattlePassManager::EncodePassTask(task));
    Record().BattlePassPeriodTaskMap().Set(Pass().GetCurrentPeriod(), {PassSlot});
    return *Activities().GetActivity<OpeningActivityManager>(ActivityIDEnum::Opening);
  }
  std::int32_t PassProgress() {
    auto task = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(PassSlot), PassSlot);
    return task ? task->Progress : -1;
  }
  static std::int32_t OpeningProgress(OpeningActivityManager& opening) {
    for (const ActivityTask& task : opening.GetDayTasks(1)) {
      if (task.TaskId == OpeningRefreshBuffTask) return task.Progress;
    }
    return -1;
  }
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

TEST_F(TaskEventActivitiesTest, ClosingARunAppliesThePassAndActivitySumsAndDeletesTheSnapshot) {
  OpeningActivityManager& opening = OpeningAndPassTask();
  GameChapterDataManager::NewBattle();
  Run().heroId = 1;
  Run().ChapterCollectCurrencyCount->Set(9, 7);  // balls collected
  EventDispatcher::OnRefreshBuff();
  EventDispatcher::OnRefreshBuff();
  GameChapterDataManager::SaveBattle();
  ASSERT_EQ(OpeningProgress(opening), 0) << "buffered during the run";
  ASSERT_EQ(PassProgress(), 1);

  EventDispatcher::OnRunClosed();

  EXPECT_EQ(OpeningProgress(opening), 2) << "the activities' sum is applied";
  EXPECT_EQ(PassProgress(), 3) << "the pass's sum is applied";
  EXPECT_TRUE(Run().TriggeredActivityTasks->empty()) << "applied once";
  EXPECT_TRUE(Run().TriggeredBattlePassTasks->empty());
  EXPECT_EQ(ActivityManager::ChapterCollectBallCount, 7);
  EXPECT_FALSE(GameChapterDataManager::HasSavedBattle());
  EXPECT_FALSE(Run().isInGame);

  EventDispatcher::OnRunClosed();  // a second close of the same run
  EXPECT_EQ(OpeningProgress(opening), 2);
  EXPECT_EQ(PassProgress(), 3);
}

// A kill can only land between two commits, so the run's applied progress and the deletion of
// its snapshot must be one commit: were the progress committed first, the next launch would
// find the run still saved and apply its sums a second time.
TEST_F(TaskEventActivitiesTest, ClosingARunCommitsItsProgressAndTheSnapshotsDeletionTogether) {
  auto recording = std::make_unique<RecordingStore>();
  RecordingStore* store = recording.get();
  Engine::PlayerPrefs::Install(std::move(recording));
  OpeningActivityManager& opening = OpeningAndPassTask();
  GameChapterDataManager::NewBattle();
  EventDispatcher::OnRefreshBuff();
  GameChapterDataManager::SaveBattle();
  store->Commits.clear();

  EventDispatcher::OnRunClosed();

  ASSERT_EQ(OpeningProgress(opening), 1);
  ASSERT_EQ(PassProgress(), 2);
  std::vector<std::vector<std::string>> written;
  for (const auto& commit : store->Commits) {
    if (!commit.empty()) written.push_back(commit);
  }
  ASSERT_EQ(written.size(), 1u) << "the close reached the store in " << written.size() << " commits";
  auto holds = [&](const std::string& key) { return std::find(written[0].begin(), written[0].end(), key) != written[0].end(); };
  EXPECT_TRUE(holds(GameChapterDataManager::Key())) << "the snapshot's deletion";
  EXPECT_TRUE(holds(Record().EntryKey(GameDataProxy::PropertyId::ActivityTaskUidMap))) << "the activity task";
  EXPECT_TRUE(holds(Record().EntryKey(GameDataProxy::PropertyId::BattlePassTaskDetailMap))) << "the pass task";
  EXPECT_FALSE(store->HasPendingChanges());
}

}  // namespace
