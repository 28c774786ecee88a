/*
 * Checks how game events become battle pass and activity task progress. During a run an event adds
 * to two per-type sums in the static run snapshot, outside a run it goes to the stored tasks at
 * once, and in a trial run it is dropped. Later tests save a run, wipe the copy in memory and let
 * the saved-run check either offer the run or close it, which applies its sums. Order matters in
 * these tests: the clock is set before pass tasks are stored, because the current period depends
 * on it, and a run is started before the events it should collect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Game/GameChapterDataManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Framework/Utils/TimeUtils.h"
#include "ProgressionFixture.h"
#include "../GameManager/ProgressionRows.h"

namespace {

// The run snapshot and the activities' copy of the last result live for the process.
const bool kReset = ProgressionFixture::RegisterStaticReset([] {
  // A fresh Data also drops both buffers, which the tests expecting no buffer outside a run rely
  // on.
  GameChapterDataManager::data = GameChapterDataManager::Data{};
  ActivityManager::PrevResult = 0;
});

// Adds to the progression fixture a view of the run's two buffers and a way to store chosen pass
// tasks.
class TaskEventTest : public ProgressionFixture {
 protected:
  GameChapterData& Run() { return GameChapterDataManager::data; }

  // The buffered amount of a type; -1 when the run holds no entry (or no buffer) for it.
  std::int32_t Buffered(ActivityTaskType type) {
    // A missing buffer and a missing entry both give -1, so a test that must tell them apart also
    // checks has_value() or empty().
    if (!Run().TriggeredActivityTasks) return -1;
    const std::int32_t* amount = Run().TriggeredActivityTasks->Find(type);
    return amount ? *amount : -1;
  }
  std::int32_t Buffered(BattlePassTaskType type) {
    if (!Run().TriggeredBattlePassTasks) return -1;
    const std::int32_t* amount = Run().TriggeredBattlePassTasks->Find(type);
    return amount ? *amount : -1;
  }

  // Stores a task of the data set's table in the next slot of the current period, as a refresh
  // would: a case names the tasks it needs instead of hoping a seeded draw holds them (a period
  // with slots draws nothing more).
  BattlePassManager::Task StoreTask(std::int64_t taskId, bool daily, std::vector<std::int64_t> heroes = {}) {
    // The period comes from the clock, so a test that sets the time must do so before storing
    // tasks.
    BattlePassManager* pass = BattlePassManager::Instance();
    const std::int64_t period = pass->GetCurrentPeriod();
    BattlePassManager::Task task;
    // Slot ids start at 1 and rise by one per call. The id is the key of the detail map and the
    // value kept in the period's list, so both writes below need the same one.
    task.SlotId = ++lastSlot_;
    task.TaskId = taskId;
    task.IsDaily = daily;
    task.CreateTime = TimeUtils::UtcNow();
    task.HeroIds = std::move(heroes);
    Record().BattlePassTaskDetailMap().Set(task.SlotId, BattlePassManager::EncodePassTask(task));
    auto slots = Record().BattlePassPeriodTaskMap().ContainsKey(period) ? Record().BattlePassPeriodTaskMap().Get(period)
                                                                        : std::vector<std::int32_t>{};
    slots.push_back(task.SlotId);
    Record().BattlePassPeriodTaskMap().Set(period, slots);
    // Reading the stored array back, instead of returning the local task, fills in Entity, which
    // callers use to learn the task's type. The task id must have a row in the Task table, because
    // the decoded value is dereferenced here.
    return *pass->DecodePassTask(Record().BattlePassTaskDetailMap().Get(task.SlotId), task.SlotId);
  }

 private:
  std::int32_t lastSlot_ = 0;
};

// Rows of the data set's Task table.
constexpr std::int64_t kDailyPassWave = 103;        // PassWave
constexpr std::int64_t kDailyPassWaveByHero = 105;  // PassWaveByHero
constexpr std::int64_t kPeriodicEquipMerge = 213;   // EquipMerge

TEST_F(TaskEventTest, OutsideARunTheLevelUpIsAppliedAtOnceAndPersisted) {
  // The counters are read before the event, so only the difference is judged and saves made by the
  // setup do not matter.
  const int plain = PlainPersists();
  const int forced = ForcedPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_EQ(PlainPersists(), plain + 1);
  // The event asks for one ordinary save and no forced one.
  EXPECT_EQ(ForcedPersists(), forced);
  EXPECT_FALSE(Run().TriggeredActivityTasks.has_value()) << "no buffer is made outside a run";
}

TEST_F(TaskEventTest, DuringARunLevelUpsAreSummedInTheSnapshotAndNotPersisted) {
  GameChapterDataManager::NewBattle();
  // A sum of another type is planted first, to show that adding a level-up does not replace the
  // buffer's contents.
  Run().TriggeredActivityTasks->Set(ActivityTaskType::GotGem, 4);
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);
  EventDispatcher::OnHeroLevelUp(3);  // another hero: the activities count level-ups, not heroes

  // Two calls of 1 each give 2. The hero id has no influence on this sum.
  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), 2);
  EXPECT_EQ(Buffered(ActivityTaskType::GotGem), 4) << "other types keep their sums";
  EXPECT_EQ(PlainPersists(), plain);
}

TEST_F(TaskEventTest, DuringATrialRunNothingIsCounted) {
  GameChapterDataManager::NewBattle();
  // The run still has its buffer, so an empty buffer at the end shows that the trial flag stopped
  // the event, not a missing place to put it.
  Run().isTryHero = true;
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), -1);
  EXPECT_TRUE(Run().TriggeredActivityTasks->empty());
  EXPECT_EQ(PlainPersists(), plain) << "not applied at once either";
}

TEST_F(TaskEventTest, AfterTheRunEndsTheLeftOverSnapshotNoLongerBuffers) {
  GameChapterDataManager::NewBattle();
  // Clearing the saved battle ends the run but keeps its data, buffer included. What decides must
  // therefore be whether a run is going on, not whether a buffer exists: the event skips the old
  // buffer and causes one save.
  GameChapterDataManager::ClearSavedBattle();  // the run's data stays for the end-of-run steps
  const int plain = PlainPersists();

  EventDispatcher::OnHeroLevelUp(1);

  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), -1);
  EXPECT_EQ(PlainPersists(), plain + 1);
}

TEST_F(TaskEventTest, ARunWithoutItsBufferAppliesAtOnce) {
  // The in-game flag is set by hand because NewBattle would also make the buffer. With the flag
  // but no buffer, the event falls back to being applied at once and no buffer is made on the way.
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
  // The row for level 2 carries 10 and 2, the same amounts that are put in the record below as
  // shards and medals.
  levels.Data = {HeroLevel(1, 1, 0, 0), HeroLevel(1, 2, 10, 2)};
  heroes->UseTables(heroTable, levels);
  heroes->ResetHeroes();
  // The run makes the event observable: its count stays in the buffer, where 1 means raised once
  // and -1 means not raised.
  GameChapterDataManager::NewBattle();

  EXPECT_FALSE(heroes->LevelUpHero(1)) << "no shards yet";
  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), -1);

  // Exactly the cost of level 2 is provided. The assertion on the call stops the test if the
  // level-up fails, since the count after it would then say nothing.
  Record().UnlockedHeroShardMap().Set(1, 10);
  Record().SetHeroLevelUpMedal(2);
  ASSERT_TRUE(heroes->LevelUpHero(1));
  EXPECT_EQ(Buffered(ActivityTaskType::HeroLvTo), 1);
}

// ---------------------------------------------------------------------------------------------
// Every event, during a run: the sums it leaves in the two buffers are the types and amounts
// it feeds (the buffers keep no heroes).

using PassSums = std::map<BattlePassTaskType, std::int32_t>;
using ActivitySums = std::map<ActivityTaskType, std::int32_t>;

// One event, or a short sequence, with the complete contents expected in both buffers. An empty
// map means that the side must receive nothing.
struct EventCase {
  const char* name;
  std::function<void()> raise;
  PassSums pass;
  ActivitySums activities;
};
// Test lists show the case by its name.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class TaskEventTableTest : public TaskEventTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(TaskEventTableTest, FeedsItsTypesWithItsAmount) {
  // The run has to start before the event, since this is what creates the buffers read below.
  GameChapterDataManager::NewBattle();
  GetParam().raise();

  // Both buffers are copied into ordered maps and compared whole. A type fed by mistake fails the
  // case just as a missing type or a wrong amount does, and the order of the buffer's entries
  // plays no part.
  PassSums pass;
  for (const auto& [type, sum] : *Run().TriggeredBattlePassTasks) pass[type] = sum;
  ActivitySums activities;
  for (const auto& [type, sum] : *Run().TriggeredActivityTasks) activities[type] = sum;
  EXPECT_EQ(pass, GetParam().pass);
  EXPECT_EQ(activities, GetParam().activities);
}

using P = BattlePassTaskType;
using A = ActivityTaskType;
// By-hero types receive the same amount as their plain type, whatever the hero: OnGotGem(6, 2)
// leaves 6 under both GotGem and GotGemByHero. One call can also feed two activity types, as
// OnEquipLevelUp(3) leaves 3 under EquipLevelUp and under NumEquipLvTo.
const EventCase kEventCases[] = {
    {"RewardVideo", [] { EventDispatcher::OnRewardVideo(); }, {{P::RewardVideo, 1}}, {}},
    {"RerollTask", [] { EventDispatcher::OnRerollTask(); }, {{P::RerollTask, 1}}, {}},
    {"PassChapter", [] { EventDispatcher::OnPassChapter(2, false); },
     {{P::PassChapter, 1}, {P::PassChapterByHero, 1}}, {{A::PassChapter, 1}}},
    {"GotGem", [] { EventDispatcher::OnGotGem(6, 2); }, {{P::GotGem, 6}, {P::GotGemByHero, 6}}, {{A::GotGem, 6}}},
    {"EquipLevelUp", [] { EventDispatcher::OnEquipLevelUp(3); }, {{P::EquipLevelUp, 3}},
     {{A::EquipLevelUp, 3}, {A::NumEquipLvTo, 3}}},
    {"HeroLevelUp", [] { EventDispatcher::OnHeroLevelUp(2); }, {}, {{A::HeroLvTo, 1}}},
    {"BeatBoss", [] { EventDispatcher::OnBeatBoss(2); }, {{P::BeatBoss, 1}, {P::BeatBossByHero, 1}},
     {{A::BeatBoss, 1}}},
    {"OpenEquipBox", [] { EventDispatcher::OnOpenEquipBox(4); }, {}, {{A::OpenEquipBox, 4}}},
    {"PassWave", [] { EventDispatcher::OnPassWave(2); }, {{P::PassWave, 1}, {P::PassWaveByHero, 1}}, {}},
    {"RefreshBuff", [] { EventDispatcher::OnRefreshBuff(); }, {{P::RefreshBuff, 1}}, {{A::RefreshBuff, 1}}},
    {"EquipMergeAll", [] { EventDispatcher::OnEquipMerge(4); }, {{P::EquipMerge, 4}}, {{A::UpEquip, 4}}},
    {"EnterChapter", [] { EventDispatcher::OnEnterChapter(); }, {{P::EnterChapter, 1}}, {}},
    {"BuyBuff", [] { EventDispatcher::OnBuyBuff(); }, {{P::BuyBuff, 1}}, {}},
    {"DailyBuyItem", [] { EventDispatcher::OnDailyBuyItem(); }, {}, {{A::DailyBuyItem, 1}}},
    {"GetBlessing", [] { EventDispatcher::OnGetBlessing(); }, {}, {{A::GetBlessing, 1}}},
    {"CostGem", [] { EventDispatcher::OnCostGem(6); }, {{P::CostGem, 6}}, {}},
    {"OpenKeyBox", [] { EventDispatcher::OnOpenKeyBox(3); }, {{P::OpenKeyBox, 3}}, {}},
    {"CostBall", [] { EventDispatcher::OnCostBall(5, 2); }, {{P::CostBall, 5}, {P::CostBallByHero, 5}}, {}},
    {"BeatEnemy", [] { EventDispatcher::OnBeatEnemy(2); }, {{P::BeatEnemy, 1}, {P::BeatEnemyByHero, 1}},
     {{A::BeatEnemy, 1}}},
    {"DrawTalent", [] { EventDispatcher::OnDrawTalent(); }, {{P::Talent, 1}}, {{A::Talent, 1}}},
    {"WonRunInOrder",
     [] {
       // Three events share one run here, so their sums must stand side by side. OnPassChapter
       // gets true, where the PassChapter case passes false, and leaves the same sums in the
       // buffers.
       EventDispatcher::OnEnterChapter();
       EventDispatcher::OnBeatBoss(2);
       EventDispatcher::OnPassChapter(2, true);
     },
     {{P::EnterChapter, 1}, {P::BeatBoss, 1}, {P::BeatBossByHero, 1}, {P::PassChapter, 1}, {P::PassChapterByHero, 1}},
     {{A::BeatBoss, 1}, {A::PassChapter, 1}}},
};

// GoogleTest needs parameter names that are unique and made of letters and digits, so a new case
// needs its own plain name.
INSTANTIATE_TEST_SUITE_P(DuringARun, TaskEventTableTest, ::testing::ValuesIn(kEventCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(TaskEventTest, ATrialRunsEventsReachNoTaskAtAll) {
  GameChapterDataManager::NewBattle();
  Run().isTryHero = true;
  // All the table's events go into one trial run, so an event added to the table is covered here
  // as well.
  for (const auto& c : kEventCases) c.raise();
  EXPECT_TRUE(Run().TriggeredBattlePassTasks->empty());
  EXPECT_TRUE(Run().TriggeredActivityTasks->empty());
}

// ---------------------------------------------------------------------------------------------
// A stored run the menu does not offer is closed: its progress applied, later events counted.

struct SavedRunCase {
  // The run that is saved, whether the menu should offer it, and what the stored task shows after
  // the check.
  const char* name;
  std::int64_t chapter;
  std::int32_t wave;
  bool trial;
  bool offered;
  std::int32_t applied;  // progress of the stored pass task afterwards
};
void PrintTo(const SavedRunCase& c, std::ostream* os) { *os << c.name; }

class SavedRunTest : public TaskEventTest, public ::testing::WithParamInterface<SavedRunCase> {};

TEST_P(SavedRunTest, IsOfferedOrClosedWithoutLosingItsProgress) {
  const auto& c = GetParam();
  // The clock and the first open date come before StoreTask, which takes the period and the
  // creation time from them.
  SetNow(Engine::DateTime(2026, 3, 5, 12, 0, 0, Engine::DateTimeKind::Utc));
  Record().SetFirstOpenDate(Engine::DateTime(2026, 3, 5, 9, 0, 0, Engine::DateTimeKind::Utc));
  BattlePassManager* pass = BattlePassManager::Instance();
  const std::int32_t slot = StoreTask(kPeriodicEquipMerge, false).SlotId;

  GameChapterDataManager::NewBattle();
  Run().chapterId = c.chapter;
  Run().heroId = 1;
  Run().currentWave = c.wave;
  Run().isTryHero = c.trial;
  // The sum of 2 sits only in the snapshot here. It must be buffered before SaveBattle to survive
  // the wipe that follows.
  EventDispatcher::OnEquipMerge(2);
  GameChapterDataManager::SaveBattle();
  GameChapterDataManager::data = GameChapterDataManager::Data{};  // a new process

  EXPECT_EQ(EventDispatcher::CheckSavedRun(), c.offered);
  // Decodes the record anew on each call, because a decoded task is a copy that does not follow
  // later changes.
  auto progress = [&] { return pass->DecodePassTask(Record().BattlePassTaskDetailMap().Get(slot), slot)->Progress; };
  EXPECT_EQ(progress(), c.applied);
  // An offered run stays stored so that it can be resumed, while a closed one is deleted, so its
  // sums cannot be applied again.
  EXPECT_EQ(GameChapterDataManager::HasSavedBattle(), c.offered);

  EventDispatcher::OnEquipMerge(1);
  // Offered: the merge joins the buffer and the task stays at 0. FirstWave: 2 from the closed run
  // plus 1 makes 3. Trial: the run's 2 were dropped, but the run is over, so the new merge counts
  // and gives 1.
  EXPECT_EQ(progress(), c.offered ? 0 : c.applied + 1) << "buffered only into a run that goes on";
}

// Both refused rows have one reason each: FirstWave is a normal run still at wave 0, and Trial is
// at wave 3 but played with a trial hero.
const SavedRunCase kSavedRunCases[] = {
    {"Offered", 1, 2, false, true, 0},
    {"FirstWave", 1, 0, false, false, 2},
    {"Trial", 1, 3, true, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Menu, SavedRunTest, ::testing::ValuesIn(kSavedRunCases),
                         [](const ::testing::TestParamInfo<SavedRunCase>& info) { return std::string(info.param.name); });

TEST_F(TaskEventTest, OutsideARunTheByHeroTypesCountOnlyForTheEventsHero) {
  SetNow(Engine::DateTime(2026, 3, 5, 12, 0, 0, Engine::DateTimeKind::Utc));
  Record().SetFirstOpenDate(Engine::DateTime(2026, 3, 5, 9, 0, 0, Engine::DateTimeKind::Utc));
  for (std::int64_t hero = 1; hero <= 5; ++hero) Record().UnlockedHeroLevelMap().Set(hero, 1);
  BattlePassManager* pass = BattlePassManager::Instance();
  // A hero named by the first by-hero wave task, and one named by none of them.
  const std::vector<BattlePassManager::Task> tasks = {StoreTask(kDailyPassWave, true),
                                                      StoreTask(kDailyPassWaveByHero, true, {2, 3}),
                                                      StoreTask(kDailyPassWaveByHero, true, {4})};
  // The braced list above is evaluated left to right, so the tasks hold slots 1, 2 and 3, and
  // these two are the by-hero ones.
  const std::vector<BattlePassManager::Task> byHero = {tasks[1], tasks[2]};
  const std::int64_t named = 2;
  const std::int64_t other = 5;

  EventDispatcher::OnPassWave(named);
  EventDispatcher::OnPassWave(other);

  for (const auto& before : tasks) {
    const auto after = pass->DecodePassTask(Record().BattlePassTaskDetailMap().Get(before.SlotId), before.SlotId);
    const auto type = static_cast<BattlePassTaskType>(before.Entity->Type);
    if (type == BattlePassTaskType::PassWave) {
      // The plain type counts both events, whichever hero they name.
      EXPECT_EQ(after->Progress, 2);
    }
    if (type != BattlePassTaskType::PassWaveByHero) continue;
    const auto& ids = before.HeroIds;
    // Each event adds 1 if the task lists its hero. For {2, 3} only hero 2 matches, giving 1; for
    // {4} neither 2 nor 5 does, giving 0.
    const int expected = (std::find(ids.begin(), ids.end(), named) != ids.end() ? 1 : 0) +
                         (std::find(ids.begin(), ids.end(), other) != ids.end() ? 1 : 0);
    EXPECT_EQ(after->Progress, expected) << "task " << before.TaskId;
  }
  EXPECT_EQ(pass->DecodePassTask(Record().BattlePassTaskDetailMap().Get(byHero.front().SlotId), byHero.front().SlotId)->Progress, 1);
}

TEST_F(TaskEventTest, NoStoredRunIsNothingToOffer) {
  EXPECT_FALSE(EventDispatcher::CheckSavedRun());
}

// ---------------------------------------------------------------------------------------------
// Equipment merges feed the pass's EquipMerge tasks and the activities' UpEquip.

TEST_F(TaskEventTest, DuringARunAMergeIsBufferedOnBothSides) {
  GameChapterDataManager::NewBattle();

  EventDispatcher::OnEquipMerge(3);
  EventDispatcher::OnEquipMerge(1);

  EXPECT_EQ(Buffered(BattlePassTaskType::EquipMerge), 4);
  EXPECT_EQ(Buffered(ActivityTaskType::UpEquip), 4);
  // The sizes show that a merge feeds exactly one type on each side.
  EXPECT_EQ(Run().TriggeredBattlePassTasks->size(), 1u) << "no other pass type";
  EXPECT_EQ(Run().TriggeredActivityTasks->size(), 1u) << "no other activity type";
}

TEST_F(TaskEventTest, OutsideARunAMergeReachesThePassTasksOfItsType) {
  SetNow(Engine::DateTime(2026, 3, 5, 12, 0, 0, Engine::DateTimeKind::Utc));
  Record().SetFirstOpenDate(Engine::DateTime(2026, 3, 5, 9, 0, 0, Engine::DateTimeKind::Utc));
  BattlePassManager* pass = BattlePassManager::Instance();
  const auto period = pass->GetCurrentPeriod();
  // The tasks are drawn here instead of being stored by hand, so the expectation below is worked
  // out from each task's type and holds whatever the draw gives.
  const auto tasks = pass->RefreshPassTasks(period);

  EventDispatcher::OnEquipMerge(2);

  for (const auto& before : tasks) {
    auto after = pass->DecodePassTask(Record().BattlePassTaskDetailMap().Get(before.SlotId), before.SlotId);
    ASSERT_TRUE(after.has_value());
    const bool merge = before.Entity->Type == static_cast<std::int32_t>(BattlePassTaskType::EquipMerge);
    EXPECT_EQ(after->Progress, merge ? 2 : 0) << "task " << before.TaskId;
  }
}

// ---------------------------------------------------------------------------------------------
// The activities' copy of the last run's result follows the chapter's.

TEST_F(TaskEventTest, TheActivitiesSeeTheLastRunsResult) {
  ChapterManager* chapters = ChapterManager::Instance();
  chapters->ResetChapterProgress();

  // The loss comes first, so the win after it has to overwrite a result that is already set.
  chapters->LoseChapter();
  EXPECT_EQ(ActivityManager::PrevResult, ChapterManager::ResultLoss);

  // Stops the test before the chapter is dereferenced if the table has no chapter 1.
  ASSERT_NE(chapters->GetChapter(1), nullptr);
  chapters->WinChapter(*chapters->GetChapter(1));
  EXPECT_EQ(ActivityManager::PrevResult, ChapterManager::ResultWin);
}

}  // namespace
