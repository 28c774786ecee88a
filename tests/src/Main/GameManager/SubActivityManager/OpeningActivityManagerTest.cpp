/*
 * Checks an event whose content opens day by day: tasks and packs can earn points, held as item
 * 203, and points unlock prizes. Opening launches activity 1 and builds the manager's lists from
 * the record, while claims, purchases and task events go through Activities() and are written back
 * to it. Events raised during a chapter run are held in a buffer until FlushChapterActivityTasks
 * applies them. The clock is set by the tests because the open days depend on the stored start
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "ActivityFixture.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"

namespace {

// Two days of content: day 1 a login and a chapter task, a free pack and a store pack; day 2
// a gem task, a counted hero task and a diamond pack. Prizes at 10 and 20 points.
class OpeningActivityTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    // Param1 is the target. For HeroLvTo it is the number of heroes and Param2 the level they
    // need, so task 4 asks for two heroes at level 3 or more. Reward 901 pays 10 points, 902 pays
    // gold.
    UseTable("OpeningTask", R"({"Data": [
      {"Id": 1, "Day": 1, "Task": "EnterGame", "Param1": 1, "Param2": 0, "Reward": 901},
      {"Id": 2, "Day": 1, "Task": "PassChapter", "Param1": 2, "Param2": 0, "Reward": 902},
      {"Id": 3, "Day": 2, "Task": "GotGem", "Param1": 10, "Param2": 0, "Reward": 902},
      {"Id": 4, "Day": 2, "Task": "HeroLvTo", "Param1": 2, "Param2": 3, "Reward": 902}
    ]})");
    // Type 2 is sold by the store under its PurchaseId. Type 1 costs its Diamonds, and 0 makes it
    // free.
    UseTable("OpeningPack", R"({"Data": [
      {"Id": 1, "Day": 1, "Type": 1, "LootId": 902, "Diamonds": 0, "PurchaseId": 0},
      {"Id": 2, "Day": 1, "Type": 2, "LootId": 901, "Diamonds": 0, "PurchaseId": 301},
      {"Id": 3, "Day": 2, "Type": 1, "LootId": 901, "Diamonds": 50, "PurchaseId": 0}
    ]})");
    // Reward is a flat list of item id and count pairs, with 1 for diamonds and 2 for gold: [1, 7,
    // 2, 5] pays 7 diamonds and 5 gold.
    UseTable("OpeningPrize", R"({"Data": [
      {"Id": 1, "NeedScore": 10, "Reward": [2, 1000]},
      {"Id": 2, "NeedScore": 20, "Reward": [1, 7, 2, 5]}
    ]})");
  }

  // Relaunching with the same version keeps the start time and progress in the record, which lets
  // a test reload the event after moving the clock.
  OpeningActivityManager& Opening(std::int32_t version = 1) {
    Launch({Config(1, {.version = version, .duration = 7})});
    return *Activities().GetActivity<OpeningActivityManager>(ActivityIDEnum::Opening);
  }
  // The second day of an event that started a day ago.
  OpeningActivityManager& OpeningOnDay2() {
    // The first launch stores the start time. Without it the event would begin after the advance
    // and still be on its first day.
    Opening();
    Advance(Day);
    return Opening();
  }
  // Days count from 1, and the id must be in that day's list. The reference is to the manager's
  // own task, so a test sees later events and claims through it.
  static ActivityTask& Task(OpeningActivityManager& opening, int day, std::int64_t id) {
    auto& tasks = opening.GetDayTasks(day);
    return *std::find_if(tasks.begin(), tasks.end(), [id](const ActivityTask& t) { return t.TaskId == id; });
  }
  static ActivityPack& Pack(OpeningActivityManager& opening, int day, std::int64_t id) {
    auto& packs = opening.GetDayPacks(day);
    return *std::find_if(packs.begin(), packs.end(), [id](const ActivityPack& p) { return p.PackId == id; });
  }
  bool Badge() { return Badges().IsRedPointOn(RedPointType::ActivityOpening); }
};

TEST_F(OpeningActivityTest, EachUtcMidnightSinceTheStartOpensOneMoreDay) {
  SetNow(Utc(2024, 3, 4, 15));
  OpeningActivityManager* opening = &Opening();
  EXPECT_TRUE(Task(*opening, 1, 1).Open);
  EXPECT_FALSE(Task(*opening, 2, 3).Open);
  EXPECT_FALSE(Pack(*opening, 2, 3).Available);
  EXPECT_FALSE(Record().ActivityTaskUidMap().ContainsKey(3)) << "a closed task stores nothing";

  // Almost nine hours after the start but still the same UTC date, so day 2 stays closed. Counting
  // full 24-hour spans would wrongly keep it closed at the next check too.
  SetNow(Utc(2024, 3, 4, 23, 59));
  opening = &Opening();
  EXPECT_FALSE(Task(*opening, 2, 3).Open);
  SetNow(Utc(2024, 3, 5, 1));  // ten hours later, one midnight passed
  opening = &Opening();
  EXPECT_TRUE(Task(*opening, 2, 3).Open);
  EXPECT_TRUE(Pack(*opening, 2, 3).Available);
}

TEST_F(OpeningActivityTest, TasksCountEventsAndAreClaimedOnce) {
  OpeningActivityManager& opening = Opening();
  int claimedEvents = 0;
  ActivityManager::AddTaskClaimedListener([&] { ++claimedEvents; });
  // The free pack of day 1 lights the badge as well. Marking it seen leaves tasks and prizes as
  // the only causes for the checks below.
  opening.MarkPacksSeen();
  ASSERT_FALSE(Badge());

  ActivityTask& login = Task(opening, 1, 1);
  EXPECT_EQ(Activities().ClaimActivityTask(login), std::nullopt) << "not done";
  Activities().AddActivityTaskProgress(ActivityTaskType::EnterGame, 1, {});
  EXPECT_TRUE(login.Done);
  // The values are task id, progress, claimed and activity id.
  EXPECT_EQ(Record().ActivityTaskUidMap().Get(1), (std::vector<std::int64_t>{1, 1, 0, 1}));
  EXPECT_TRUE(Badge());
  // One entry per day, so index 0 is day 1.
  EXPECT_EQ(opening.GetClaimableTaskCounts(), (std::array<std::int32_t, 5>{1, 0, 0, 0, 0}));

  auto granted = Activities().ClaimActivityTask(login);
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(granted->At(203), 10);
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(Record().ActivityTaskUidMap().Get(1)[2], 1) << "stored as claimed";
  EXPECT_EQ(Activities().ClaimActivityTask(login), std::nullopt);
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(claimedEvents, 1);
  // No claimable task is left, so the badge now stands for a prize.
  EXPECT_TRUE(Badge()) << "10 points reach the first prize";
}

TEST_F(OpeningActivityTest, CountedTasksReadTheRecordAndShowTheirTrueProgressWhenTheirDayOpens) {
  // Passed chapters are the current one minus 1: chapter 1 gives 0, and chapter 3 below gives 2,
  // which meets the target.
  Record().SetCurrentChapter(1);
  // Hero 1 already has the level that task 4 asks for, hero 2 reaches it further down. A stored
  // progress of 0 in between shows that a closed task does not count hero 1.
  Record().UnlockedHeroLevelMap().Set(1, 3);
  Record().UnlockedHeroLevelMap().Set(2, 1);
  OpeningActivityManager* opening = &Opening();
  ActivityTask* chapter = &Task(*opening, 1, 2);
  EXPECT_EQ(chapter->Progress, 0) << "chapter 1 reached: nothing passed";

  Record().SetCurrentChapter(3);
  Activities().AddActivityTaskProgress(ActivityTaskType::PassChapter, 7, {});
  EXPECT_EQ(chapter->Progress, 2) << "the amount is ignored";
  EXPECT_TRUE(chapter->Done);

  // The day-2 hero task gets a record with progress 0 while still closed...
  Activities().AddActivityTaskProgress(ActivityTaskType::HeroLvTo, 1, {});
  EXPECT_EQ(Record().ActivityTaskUidMap().Get(4)[1], 0);
  Record().UnlockedHeroLevelMap().Set(2, 4);
  // ...and shows the two heroes at level 3 or more as soon as its day opens.
  Advance(Day);
  // No hero event is sent after the day opens: the launch itself recounts from the record and
  // stores the result.
  opening = &Opening();
  EXPECT_EQ(Task(*opening, 2, 4).Progress, 2);
  EXPECT_TRUE(Task(*opening, 2, 4).Done);
  EXPECT_EQ(Record().ActivityTaskUidMap().Get(4)[1], 2);
}

TEST_F(OpeningActivityTest, ARunBuffersItsEventsAndTheFlushAppliesThemOnceWithTheRunsHero) {
  OpeningActivityManager& opening = OpeningOnDay2();
  ActivityTask& gems = Task(opening, 2, 3);
  // From here on task events belong to a run and are buffered.
  GameChapterDataManager::NewBattle();
  auto& run = GameChapterDataManager::data;
  run.heroId = 7;
  // Currencies 1 and 3 add up to the gem count of 3 + 4 = 7, and currency 9 is the ball count.
  run.ChapterCollectCurrencyCount->Set(1, 3);
  run.ChapterCollectCurrencyCount->Set(3, 4);
  run.ChapterCollectCurrencyCount->Set(9, 25);
  Activities().AddActivityTaskProgress(ActivityTaskType::GotGem, 4, {});
  Activities().AddActivityTaskProgress(ActivityTaskType::GotGem, 6, {});
  EXPECT_EQ(gems.Progress, 0) << "buffered during the run";

  // Set on the manager's own task after the events were raised, so the filter is tested at the
  // flush, which has to supply the run's hero 7.
  gems.ExtraIds = {7};  // counts only events of hero 7, or without a hero
  // Taken before the flush to show that it does not persist by itself. Its return value tells the
  // caller that there is something to save.
  const int persists = PlainPersists();
  EXPECT_TRUE(Activities().FlushChapterActivityTasks()) << "something was applied";
  EXPECT_EQ(gems.Progress, 10) << "one event of the summed amount";
  EXPECT_TRUE(gems.Done);
  EXPECT_EQ(PlainPersists(), persists) << "the caller persists the whole close";
  EXPECT_EQ(ActivityManager::ChapterCollectGemCount, 7);
  EXPECT_EQ(ActivityManager::ChapterCollectBallCount, 25);
  EXPECT_FALSE(Activities().FlushChapterActivityTasks()) << "nothing left to apply";
  EXPECT_EQ(gems.Progress, 10) << "the buffer was emptied: a run counts once";

  // The same task filter without a run: an event with another hero does not count.
  EXPECT_FALSE(opening.ApplyTaskEvent(gems, ActivityTaskType::GotGem, 5, {8}));
  EXPECT_EQ(gems.Progress, 10);
}

TEST_F(OpeningActivityTest, ATrialRunCountsNothingNotEvenAtItsEnd) {
  OpeningActivityManager& opening = Opening();
  GameChapterDataManager::NewBattle();
  // A trial run drops the task event and also the collected currency: the 25 balls would otherwise
  // show up in the count below.
  GameChapterDataManager::data.isTryHero = true;
  GameChapterDataManager::data.ChapterCollectCurrencyCount->Set(9, 25);
  Activities().AddActivityTaskProgress(ActivityTaskType::EnterGame, 1, {});
  EXPECT_FALSE(Activities().FlushChapterActivityTasks());
  EXPECT_EQ(Task(opening, 1, 1).Progress, 0);
  EXPECT_EQ(ActivityManager::ChapterCollectBallCount, 0);
}

TEST_F(OpeningActivityTest, PrizesPayOnceTheScoreReachesThem) {
  OpeningActivityManager& opening = Opening();
  int boxEvents = 0;
  ActivityManager::AddBoxClaimedListener([&] { ++boxEvents; });
  // Points are set directly: 12 reach the first prize but not the second.
  Record().ItemCountMap().Set(203, 12);
  // Boxes are looked up by prize id, so 1 is the prize at 10 points.
  ActivityBox& first = opening.GetBoxes()[1];
  ActivityBox& second = opening.GetBoxes()[2];
  EXPECT_EQ(Activities().ClaimActivityBox(second), std::nullopt) << "needs 20";
  EXPECT_EQ(Record().Gold(), 0);

  auto granted = Activities().ClaimActivityBox(first);
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(Record().Gold(), 1000);
  EXPECT_EQ(Record().ActivityBoxUidMap().Get(1), (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(Activities().ClaimActivityBox(first), std::nullopt);
  EXPECT_EQ(Record().Gold(), 1000);

  Record().ItemCountMap().Set(203, 20);
  granted = Activities().ClaimActivityBox(second);
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(Record().Diamond(), 7);
  EXPECT_EQ(Record().Gold(), 1005);
  // Two successful claims, two events; the refused ones raise none.
  EXPECT_EQ(boxEvents, 2);
  EXPECT_TRUE(Opening().GetBoxes()[2].Claimed) << "loaded as claimed at the next start";
}

TEST_F(OpeningActivityTest, PacksAreTakenOnceFreeForDiamondsOrThroughTheStore) {
  // Day 2 has to be open for the diamond pack.
  OpeningActivityManager& opening = OpeningOnDay2();
  int packEvents = 0;
  ActivityManager::AddPackBoughtListener([&] { ++packEvents; });

  ActivityPack& free = Pack(opening, 1, 1);
  ASSERT_TRUE(Activities().BuyActivityPack(free, 1).has_value());
  EXPECT_EQ(Record().Gold(), 100);
  EXPECT_EQ(Activities().BuyActivityPack(free, 1), std::nullopt) << "limit 1";
  EXPECT_EQ(Record().ActivityPackUidMap().Get(1), (std::vector<std::int64_t>{1, 1}));

  ActivityPack& sold = Pack(opening, 1, 2);
  EXPECT_EQ(Activities().BuyActivityPack(sold, 1), std::nullopt) << "a store product is not given away";
  EXPECT_EQ(Score(), 0);
  // False tells the caller that no activity took the purchase. The same answer comes below for a
  // pack that is already at its limit.
  EXPECT_FALSE(Activities().CompletePurchase(302)) << "not a purchase of any activity";
  EXPECT_TRUE(Activities().CompletePurchase(301));
  EXPECT_EQ(sold.BoughtCount, 1);
  EXPECT_EQ(Score(), 10);
  EXPECT_FALSE(Activities().CompletePurchase(301)) << "taken once";
  EXPECT_EQ(Score(), 10);

  ActivityPack& diamonds = Pack(opening, 2, 3);
  // One diamond short of the price, which tests the boundary together with the exact 50 below.
  Record().SetDiamond(49);
  EXPECT_EQ(Activities().BuyActivityPack(diamonds, 1), std::nullopt);
  EXPECT_EQ(Record().Diamond(), 49) << "nothing spent";
  Record().SetDiamond(50);
  ASSERT_TRUE(Activities().BuyActivityPack(diamonds, 1).has_value());
  EXPECT_EQ(Record().Diamond(), 0);
  // The store pack and the diamond pack paid 10 points each.
  EXPECT_EQ(Score(), 20);
  EXPECT_EQ(packEvents, 3);
}

TEST_F(OpeningActivityTest, TheBadgeCountsUnseenUntakenPacksUntilTheListIsSeen) {
  OpeningActivityManager& opening = Opening();
  opening.RefreshRedPoint();
  EXPECT_EQ(opening.GetFreePackCount(), 1) << "the day-1 free pack; the store pack does not count";
  EXPECT_TRUE(Badge());
  // Seeing the list is enough to drop the pack from the count, although it was not taken.
  opening.MarkPacksSeen();
  EXPECT_EQ(opening.GetFreePackCount(), 0);
  EXPECT_FALSE(Badge());
}

TEST_F(OpeningActivityTest, ANewVersionStartsAFreshEventWithoutTheOldRecordsOrScore) {
  OpeningActivityManager* opening = &Opening();
  Activities().AddActivityTaskProgress(ActivityTaskType::EnterGame, 1, {});
  ASSERT_TRUE(Activities().ClaimActivityTask(Task(*opening, 1, 1)).has_value());
  // Raised by hand so that the first prize can be claimed. The 25 points would also pay the
  // second, which is why they must not survive the new version.
  Record().ItemCountMap().Set(203, 25);
  ASSERT_TRUE(Activities().ClaimActivityBox(opening->GetBoxes()[1]).has_value());
  ASSERT_TRUE(Activities().BuyActivityPack(Pack(*opening, 1, 1), 1).has_value());
  // 30005 is task 5 of activity 4, outside the range of keys the reset may clear.
  Record().ActivityTaskUidMap().Set(30005, {5, 3, 0, 4});  // another activity's record stays

  // Three days on, day 2 would be open if the old start time were kept.
  Advance(3 * Day);
  opening = &Opening(2);
  EXPECT_EQ(Score(), 0) << "old points must not pay the new event's prizes";
  EXPECT_FALSE(opening->GetBoxes()[1].Claimed);
  EXPECT_EQ(Activities().ClaimActivityBox(opening->GetBoxes()[1]), std::nullopt);
  EXPECT_EQ(Task(*opening, 1, 1).Progress, 0);
  EXPECT_FALSE(Task(*opening, 1, 1).Claimed);
  EXPECT_EQ(Pack(*opening, 1, 1).BoughtCount, 0);
  EXPECT_FALSE(Task(*opening, 2, 3).Open) << "the days count from the new start";
  EXPECT_TRUE(Record().ActivityTaskUidMap().ContainsKey(30005));
}

TEST_F(OpeningActivityTest, RecordKeysAndLayouts) {
  // The key is (activity id - 1) x 10000 + id: (3 - 1) x 10000 + 5 = 20005. Activity 1 therefore
  // uses plain ids, as the tests above do.
  EXPECT_EQ(SubActivityManager::Uid(3, 5), 20005);
  EXPECT_EQ(SubActivityManager::Uid(1, 2), 2);
  ActivityTask task;
  ActivityManager::DecodeTask(task, {9, 4});
  EXPECT_EQ(task.Progress, 0) << "shorter than 3: ignored";
  // Values after the fourth are the extra ids, as many as there are.
  ActivityManager::DecodeTask(task, {9, 4, 1, 3, 7, 8});
  EXPECT_EQ(task.Progress, 4);
  EXPECT_TRUE(task.Claimed);
  EXPECT_EQ(task.ActivityId, 3);
  EXPECT_EQ(task.ExtraIds, (std::vector<std::int64_t>{7, 8}));
  // The id is the first value of the encoded record, so it is filled in before encoding.
  task.TaskId = 9;
  EXPECT_EQ(ActivityManager::EncodeTask(task), (std::vector<std::int64_t>{9, 4, 1, 3, 7, 8}));
}

}  // namespace
