/*
 * Checks the life of battle pass tasks: their stored array form, progress, badge, drawing,
 * claiming and rerolling. The fixture writes tasks straight into the record, as an array per slot
 * plus a slot list per period, and the tests then call the manager and read the record back. A
 * period that already has slots is not drawn again by a progress call, so storing a task first
 * keeps random draws out of a test. During a run, progress goes to the static run snapshot and
 * reaches the slots only when it is flushed. Most expected numbers depend on the clock and the
 * first open date set in SetUp.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Entities/TaskEntities.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "ProgressionFixture.h"
#include "Runtime/DateTime.h"

namespace {

using Type = BattlePassTaskType;
using Task = BattlePassManager::Task;

// The kind is always UTC, and leaving out the hour gives midnight, the moment at which the tests'
// days change.
Engine::DateTime Utc(int year, int month, int day, int hour = 0) {
  return Engine::DateTime(year, month, day, hour, 0, 0, Engine::DateTimeKind::Utc);
}

// Rows of the data set's Task table used below.
constexpr std::int64_t kDailyPassWave = 103;         // PassWave, target 10
constexpr std::int64_t kDailyPassWaveByHero = 105;   // PassWaveByHero, target 8
constexpr std::int64_t kDailyBeatEnemy = 106;        // BeatEnemy, target 50
constexpr std::int64_t kPeriodicPassWave = 207;      // PassWave, target 100
constexpr std::int64_t kPeriodicPassChapter = 201;   // PassChapter, target 3, 100 pass exp, 50 diamonds
constexpr std::int64_t kPeriodicReroll = 219;        // RerollTask, target 3

// The data set's periods are months from January 2026; March is period 3.
constexpr std::int64_t kPeriod = 3;

// Fixes the date, the install day and the owned heroes, and offers helpers that read and write the
// stored form directly.
class PassTaskTest : public ProgressionFixture {
 protected:
  void SetUp() override {
    // The base setup runs first, because the lines after it write to the clock and the record it
    // provides.
    ProgressionFixture::SetUp();
    SetNow(Utc(2026, 3, 5, 12));  // the fifth day of the period
    // The install day lies before March, so the days of period 3 count from 1 March and 5 March is
    // day 4. Tests that want day 0 on 5 March move this date.
    Record().SetFirstOpenDate(Utc(2026, 1, 15, 9));
    // Heroes 1 and 2 are the owned ones, which the drawing test expects as first hero of a by-hero
    // task.
    Record().UnlockedHeroLevelMap().Set(1, 1);
    Record().UnlockedHeroLevelMap().Set(2, 1);
  }

  static BattlePassManager& Pass() { return *BattlePassManager::Instance(); }
  static GameChapterData& Run() { return GameChapterDataManager::data; }

  // Only the task id is required. Callers fill the fields by position, so the order here is part
  // of each call: {kDailyPassWave, {}, true, 0, false, 4} means no heroes, daily, tier 0,
  // unclaimed, progress 4. The default creation time is the morning of SetUp's day, which makes a
  // daily task one of today's.
  struct Slot {
    std::int64_t taskId;
    std::vector<std::int64_t> heroes = {};
    bool daily = true;
    std::int32_t tier = 0;
    bool claimed = false;
    std::int32_t progress = 0;
    Engine::DateTime created = Utc(2026, 3, 5, 8);
  };

  // Stores a task in the next slot of the period, as a refresh would.
  std::int32_t Store(const Slot& s, std::int64_t period = kPeriod) {
    Task task;
    // Ids start at 1 in each test, since GoogleTest builds a new fixture object for each one.
    task.SlotId = ++lastSlot_;
    task.TaskId = s.taskId;
    task.IsDaily = s.daily;
    task.CreateTime = s.created;
    task.Progress = s.progress;
    task.IsClaimed = s.claimed;
    task.Tier = s.tier;
    task.HeroIds = s.heroes;
    Record().BattlePassTaskDetailMap().Set(task.SlotId, BattlePassManager::EncodePassTask(task));
    auto slots = Record().BattlePassPeriodTaskMap().ContainsKey(period) ? Record().BattlePassPeriodTaskMap().Get(period)
                                                                        : std::vector<std::int32_t>{};
    // The detail entry alone is not enough: a period's tasks are found through this list, so the
    // id has to be added here too. The list's order is the order of storing.
    slots.push_back(task.SlotId);
    Record().BattlePassPeriodTaskMap().Set(period, slots);
    return task.SlotId;
  }

  std::int32_t Progress(std::int32_t slot) {
    auto task = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slot), slot);
    // -1 marks an entry that does not decode, which keeps it apart from a task with no progress.
    return task ? task->Progress : -1;
  }
  std::vector<std::int32_t> Progresses(const std::vector<std::int32_t>& slots) {
    std::vector<std::int32_t> out;
    for (auto slot : slots) out.push_back(Progress(slot));
    return out;
  }
  std::vector<std::int32_t> PeriodSlots(std::int64_t period = kPeriod) {
    // A period without an entry gives an empty list, and looking it up creates nothing.
    const auto* slots = Record().BattlePassPeriodTaskMap().Find(period);
    return slots ? *slots : std::vector<std::int32_t>{};
  }
  std::int32_t Buffered(Type type) {
    // -1 stands for no buffer or no entry of the type, as opposed to a stored sum.
    if (!Run().TriggeredBattlePassTasks) return -1;
    const auto* sum = Run().TriggeredBattlePassTasks->Find(type);
    return sum ? *sum : -1;
  }

  // The slots of StoreMixedSlots, in order.
  std::vector<std::int32_t> StoreMixedSlots() {
    // A braced list is evaluated left to right, so the five tasks get rising slot ids and the
    // expected progress lists can be written in this order.
    return {
        Store({kDailyPassWave}),
        Store({kDailyPassWaveByHero, {3, 7}}),
        Store({kDailyBeatEnemy}),
        Store({kPeriodicPassWave, {}, false, 0, true}),                        // claimed: still counts
        Store({kDailyPassWaveByHero, {5}, true, 0, false, 0, Utc(2026, 3, 4)}),  // yesterday's: still counts
    };
  }

 private:
  std::int32_t lastSlot_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The stored form of a task.

TEST_F(PassTaskTest, ATaskIsStoredAsItsArrayAndReadBack) {
  Task task;
  task.SlotId = 12;
  task.TaskId = kDailyPassWaveByHero;
  task.IsDaily = true;
  task.CreateTime = Utc(2026, 3, 5, 8);
  task.Progress = 6;
  task.IsClaimed = true;
  task.Tier = 2;
  task.HeroIds = {3, 7};

  const auto stored = BattlePassManager::EncodePassTask(task);
  // The layout is task id, kind, creation time, progress, claimed flag, tier, then the heroes to
  // the end. The slot id is not among them: it is the key of the map and is handed to the decoder
  // separately.
  const std::vector<std::int64_t> expected{kDailyPassWaveByHero, 1, task.CreateTime.ToBinary(), 6, 1, 2, 3, 7};
  EXPECT_EQ(stored, expected);
  // The shift leaves the two highest bits of the 64-bit value, where the kind of the time is kept.
  EXPECT_EQ(stored[2] >> 62, 1) << "the creation time is stored as UTC";

  auto back = Pass().DecodePassTask(stored, 12);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->SlotId, 12);
  EXPECT_EQ(back->TaskId, kDailyPassWaveByHero);
  ASSERT_NE(back->Entity, nullptr);
  // The target comes from the table row, not from the stored array, so a successful decode always
  // includes the row lookup.
  EXPECT_EQ(back->Entity->Para1, 8);
  EXPECT_TRUE(back->IsDaily);
  EXPECT_EQ(back->CreateTime, task.CreateTime);
  EXPECT_EQ(back->Progress, 6);
  EXPECT_TRUE(back->IsClaimed);
  EXPECT_EQ(back->Tier, 2);
  EXPECT_EQ(back->HeroIds, task.HeroIds);

  task.IsDaily = false;
  // The kind is written as 1 for daily and 2 for periodic, not as 1 and 0.
  EXPECT_EQ(BattlePassManager::EncodePassTask(task)[1], 2) << "periodic";
}

TEST_F(PassTaskTest, AShortEntryOrATaskWithoutARowDecodesToNothing) {
  const std::int64_t when = Utc(2026, 3, 5).ToBinary();
  // Six numbers come before the heroes. This entry has five and is refused, while the last one
  // below has six and no heroes and is accepted.
  EXPECT_FALSE(Pass().DecodePassTask({kDailyPassWave, 1, when, 0, 0}, 1).has_value());
  EXPECT_FALSE(Pass().DecodePassTask({}, 1).has_value());
  // This entry is long enough, so it fails only because the table has no such row, and that is
  // reported.
  EXPECT_FALSE(Pass().DecodePassTask({99999, 1, when, 0, 0, 0}, 4).has_value());
  EXPECT_TRUE(Reported("task 99999"));
  EXPECT_TRUE(Pass().DecodePassTask({kDailyPassWave, 1, when, 0, 0, 0}, 1).has_value());
}

// ---------------------------------------------------------------------------------------------
// Progress outside a run.

struct ProgressCase {
  const char* name;
  Type type;
  std::int32_t amount;
  // The heroes given with the progress. For a by-hero type the task must name all of them, and an
  // empty list fits every task.
  std::vector<std::int64_t> heroes;
  // Per slot of StoreMixedSlots: PassWave, PassWaveByHero {3, 7}, BeatEnemy, claimed periodic
  // PassWave, yesterday's PassWaveByHero {5}.
  std::vector<std::int32_t> progress;
};
// Test lists show the case by its name.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class PassTaskProgressTest : public PassTaskTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(PassTaskProgressTest, GoesToTheTasksOfItsTypeAndHeroes) {
  // The slots are stored before the counters are read, so the counters measure only the progress
  // call.
  const auto slots = StoreMixedSlots();
  const int plain = PlainPersists();
  const int forced = ForcedPersists();

  Pass().AddPassTaskProgress(GetParam().type, GetParam().amount, GetParam().heroes);

  EXPECT_EQ(Progresses(slots), GetParam().progress);
  EXPECT_EQ(PeriodSlots(), slots) << "a period with slots draws nothing";
  // One ordinary save is made per call, even in the case where no task has the type.
  EXPECT_EQ(PlainPersists(), plain + 1);
  EXPECT_EQ(ForcedPersists(), forced);
}

// With {3, 5} nothing moves, because one task names 3 and another names 5 but none names both.
// With {3, 7} the first by-hero task gains the full 3, not 3 per hero. A plain type ignores the
// hero it is given.
const ProgressCase kProgressCases[] = {
    {"PlainType", Type::PassWave, 2, {}, {2, 0, 0, 2, 0}},
    {"PlainTypeIgnoresTheHero", Type::PassWave, 1, {7}, {1, 0, 0, 1, 0}},
    {"OtherPlainType", Type::BeatEnemy, 4, {}, {0, 0, 4, 0, 0}},
    {"ByHeroNamed", Type::PassWaveByHero, 1, {7}, {0, 1, 0, 0, 0}},
    {"ByHeroOtherHero", Type::PassWaveByHero, 1, {5}, {0, 0, 0, 0, 1}},
    {"ByHeroEveryGivenHeroMustBeNamed", Type::PassWaveByHero, 1, {3, 5}, {0, 0, 0, 0, 0}},
    {"ByHeroBothNamed", Type::PassWaveByHero, 3, {3, 7}, {0, 3, 0, 0, 0}},
    {"ByHeroWithoutHeroesCountsForAll", Type::PassWaveByHero, 1, {}, {0, 1, 0, 0, 1}},
    {"NoTaskOfTheType", Type::EquipMerge, 5, {}, {0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(OutsideARun, PassTaskProgressTest, ::testing::ValuesIn(kProgressCases),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST_F(PassTaskTest, ProgressAddsUpOnEarlierProgress) {
  const auto slot = Store({kDailyPassWave, {}, true, 0, false, 4});
  Pass().AddPassTaskProgress(Type::PassWave, 3, {});
  Pass().AddPassTaskProgress(Type::PassWave, 2, {});
  // The stored 4 plus 3 plus 2 gives 9.
  EXPECT_EQ(Progress(slot), 9);
}

// ---------------------------------------------------------------------------------------------
// The badge is asked again only when a task became claimable.

struct BadgeCase {
  // Each case describes one stored task at progress 9 and says whether adding the amount should
  // make the badge's condition run.
  const char* name;
  std::int32_t tier;
  std::vector<std::int32_t> ownedTiers;
  bool claimed;
  bool createdToday;
  std::int32_t amount;  // onto progress 9 of a target of 10
  bool rerun;
};
// Test lists show the case by its name.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }

class PassTaskBadgeTest : public PassTaskTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(PassTaskBadgeTest, RerunsWhenATaskIsNowClaimable) {
  const auto& c = GetParam();
  // The manager is asked for before its condition is replaced, so that it exists by then.
  RedPointManager::Instance();
  int runs = 0;
  // The condition's answer does not matter here. It only counts how often it is asked, which shows
  // whether the progress call touched the badge.
  RedPointManager::SetCondition(RedPointType::BattlePassTask, [&runs] {
    ++runs;
    return true;
  });
  // With no owned tiers the map is left without an entry for the period, the state of a player who
  // bought nothing.
  if (!c.ownedTiers.empty()) Record().BattlePassPeriodBuyVipMap().Set(kPeriod, c.ownedTiers);
  // The two creation times lie on either side of midnight: 01:00 on 5 March is today, and 23:00 on
  // 4 March is already another day.
  Store({kDailyPassWave, {}, true, c.tier, c.claimed, 9, c.createdToday ? Utc(2026, 3, 5, 1) : Utc(2026, 3, 4, 23)});

  Pass().AddPassTaskProgress(Type::PassWave, c.amount, {});

  EXPECT_EQ(runs, c.rerun ? 1 : 0);
}

// The first row is claimable and sets off the badge: 9 + 1 reaches the target of 10. StillShort
// stays at 9. In the others the target is reached, but the tier, the claim or the creation day
// decides. Owning tier 1 does not open tier 2.
const BadgeCase kBadgeCases[] = {
    {"FreeTaskFinished", 0, {}, false, true, 1, true},
    {"StillShort", 0, {}, false, true, 0, false},
    {"SilverNotOwned", 1, {}, false, true, 1, false},
    {"SilverOwned", 1, {1}, false, true, 1, true},
    {"DiamondWithOnlySilverOwned", 2, {1}, false, true, 1, false},
    {"AlreadyClaimed", 0, {}, true, true, 1, false},
    {"YesterdaysDailyTask", 0, {}, false, false, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Badge, PassTaskBadgeTest, ::testing::ValuesIn(kBadgeCases),
                         [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Drawing the slots of a period.

TEST_F(PassTaskTest, AFreshPeriodDrawsItsSlotsOnFirstUseAndDropsTheOldPeriods) {
  // Left from February: its slot goes, and the new slots continue after its id.
  const auto old = Store({kPeriodicPassChapter, {}, false}, 2);
  // The old stamp and the claimed box are there to be replaced: the draw must write a new time and
  // open the box again.
  Record().SetBattlePassDailyRefreshTime(Utc(2026, 2, 20, 10));
  Record().SetBattlePassDailyBoxClaim(true);
  const int forced = ForcedPersists();

  // The progress call itself causes the draw, since March has no slots yet, and its amount must
  // then land on the tasks just drawn.
  Pass().AddPassTaskProgress(Type::EquipMerge, 1, {});

  EXPECT_FALSE(Record().BattlePassPeriodTaskMap().ContainsKey(2));
  EXPECT_FALSE(Record().BattlePassTaskDetailMap().ContainsKey(old));
  const auto slots = PeriodSlots();
  // The fifth day of the period (d = 4): 9 periodic, 7 daily and two extra batches of 5.
  ASSERT_EQ(slots.size(), 26u);
  // The February task held slot 1, so the new ones are 2 to 27: ids are not reused even though the
  // old slot is removed.
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], old + 1 + static_cast<std::int32_t>(i));
  // The total equals the new slots alone, so no detail entry of an older period is left behind.
  EXPECT_EQ(Record().BattlePassTaskDetailMap().Count(), 26u);

  std::vector<Task> tasks;
  for (auto slot : slots) {
    auto task = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slot), slot);
    ASSERT_TRUE(task.has_value());
    tasks.push_back(*task);
  }
  // Batches in order: periodic 4/2/3, daily 4/1/2, then two periodic 3/1/1.
  const std::vector<std::int32_t> tiers{0, 0, 0, 0, 1, 1, 2, 2, 2, 0, 0, 0, 0, 1, 2, 2, 0, 0, 0, 1, 2, 0, 0, 0, 1, 2};
  // End positions of the batches: 9, 9 + 7 = 16, then 21 and 26 with the two batches of 5. Each
  // batch covers the slots from begin up to, but not including, its end.
  const std::vector<std::size_t> batchEnds{9, 16, 21, 26};
  std::size_t begin = 0;
  for (std::size_t end : batchEnds) {
    // Pools are collected per batch, since a pool may return in a later batch but not within one.
    std::set<std::int32_t> pools;
    for (std::size_t i = begin; i < end; ++i) {
      SCOPED_TRACE("slot " + std::to_string(slots[i]));
      const Task& t = tasks[i];
      EXPECT_EQ(t.Tier, tiers[i]);
      // Only the second batch, slots 9 to 15 of the list, is daily.
      EXPECT_EQ(t.IsDaily, end == 16);
      EXPECT_EQ(t.Entity->IsDaily == 1, t.IsDaily) << "drawn from the pools of its kind";
      EXPECT_EQ(t.CreateTime, Utc(2026, 3, 5, 12));
      EXPECT_FALSE(t.IsClaimed);
      EXPECT_EQ(t.Progress, t.Entity->Type == static_cast<std::int32_t>(Type::EquipMerge) ? 1 : 0)
          << "the event that drew the slots counts on them";
      pools.insert(t.Entity->Pool);
      const auto type = static_cast<Type>(t.Entity->Type);
      // These types need heroes. Any other type must have an empty hero list, as the else branch
      // checks.
      const bool byHero = type == Type::PassChapterByHero || type == Type::BeatEnemyByHero ||
                          type == Type::PassWaveByHero || type == Type::BeatBossByHero || type == Type::GotGemByHero ||
                          type == Type::CostBallByHero;
      if (byHero) {
        ASSERT_FALSE(t.HeroIds.empty());
        EXPECT_LE(t.HeroIds.size(), 3u);
        EXPECT_TRUE(t.HeroIds[0] == 1 || t.HeroIds[0] == 2) << "the first hero is an owned one";
        // The set removes duplicates, so equal sizes mean that no hero is named twice.
        EXPECT_EQ(std::set<std::int64_t>(t.HeroIds.begin(), t.HeroIds.end()).size(), t.HeroIds.size());
        for (auto id : t.HeroIds) EXPECT_TRUE(id >= 1 && id <= 5) << id;
      } else {
        EXPECT_TRUE(t.HeroIds.empty());
      }
    }
    EXPECT_EQ(pools.size(), end - begin) << "one task per pool in a batch";
    begin = end;
  }

  // One forced save covers the whole draw, including the removal of the old period.
  EXPECT_EQ(ForcedPersists(), forced + 1);
  EXPECT_EQ(Record().BattlePassDailyRefreshTime(), Utc(2026, 3, 5, 12));
  EXPECT_FALSE(Record().BattlePassDailyBoxClaim());
  // The gold coefficients valid at the moment of the draw are kept in the record along with the
  // slots.
  EXPECT_FLOAT_EQ(Record().BattlePassTaskGoldCoefficient(), LootManager::CurrentGoldCoefficient());
  EXPECT_FLOAT_EQ(Record().BattlePassRewardGoldCoefficient(), LootManager::CurrentGoldCoefficient());
}

TEST_F(PassTaskTest, NewDaysBringDailyTasksAndEverySecondDayAnExtraPeriodicBatch) {
  // Installed on the fifth day of the period: the days count from the install day.
  Record().SetFirstOpenDate(Utc(2026, 3, 5, 10));
  // Counts from the stored arrays: element 1 is the kind, and 1 means daily.
  auto dailyCount = [this] {
    int n = 0;
    for (auto slot : PeriodSlots()) n += Record().BattlePassTaskDetailMap().Get(slot)[1] == 1 ? 1 : 0;
    return n;
  };

  // Day 0 brings the first batches only: 9 periodic and 7 daily.
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 16u);
  EXPECT_EQ(dailyCount(), 7);

  const int forced = ForcedPersists();
  // An hour later it is still 5 March, so neither the list nor the number of forced saves may
  // change.
  Advance(3600);
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 16u) << "the same day draws nothing";
  EXPECT_EQ(ForcedPersists(), forced);

  SetNow(Utc(2026, 3, 6, 9));
  // Day 1 adds 7 daily tasks to the 16.
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 23u);
  EXPECT_EQ(dailyCount(), 14) << "earlier days' daily tasks stay in the list";

  SetNow(Utc(2026, 3, 7, 9));
  // Day 2 is even: 23 + 7 + 5 = 35.
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 35u) << "7 daily and one extra batch of 5";
  EXPECT_EQ(dailyCount(), 21);

  SetNow(Utc(2026, 3, 8, 9));
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 42u) << "an odd day: 7 daily only";

  // Three days away (days 4 and 6 after the install both passed): 7 daily and two extra batches.
  SetNow(Utc(2026, 3, 11, 9));
  // This is day 6, after a last refresh on day 3. The extra batches of days 4 and 6 are both made
  // up for, but daily tasks come only once, for today: 42 + 7 + 10 = 59.
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 59u);
}

TEST_F(PassTaskTest, WithFewerPoolsThanPlacesTheDiamondPlacesGoFirst) {
  // The periodic rows cover five pools, since ids 4 and 6 share pool 1, and the daily rows cover
  // three. A batch takes one task per pool, so it cannot fill all its places.
  UseTable("Task", R"({"Data": [
    {"Id": 1, "IsDaily": 1, "Type": "PassWave", "Pool": 1, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3552},
    {"Id": 2, "IsDaily": 1, "Type": "BeatEnemy", "Pool": 2, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3552},
    {"Id": 3, "IsDaily": 1, "Type": "BuyBuff", "Pool": 3, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3552},
    {"Id": 4, "IsDaily": 0, "Type": "PassChapter", "Pool": 1, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3001},
    {"Id": 5, "IsDaily": 0, "Type": "BeatBoss", "Pool": 2, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3001},
    {"Id": 6, "IsDaily": 0, "Type": "Talent", "Pool": 1, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3001},
    {"Id": 7, "IsDaily": 0, "Type": "RewardVideo", "Pool": 3, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3001},
    {"Id": 8, "IsDaily": 0, "Type": "OpenKeyBox", "Pool": 4, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3001},
    {"Id": 9, "IsDaily": 0, "Type": "CostGem", "Pool": 5, "DescLanguage": "d", "Para1": 1, "Para2": 0, "BPexp": 1, "LootID": 3001}
  ]})");
  // Makes 5 March day 0, so no extra batches blur the result.
  Record().SetFirstOpenDate(Utc(2026, 3, 5, 10));

  const auto tasks = Pass().RefreshPassTasks(kPeriod);

  // Five periodic pools for 4 Free, 2 Silver, 3 Diamond; three daily pools for 4 Free.
  std::vector<std::int32_t> tiers;
  std::vector<bool> daily;
  for (const auto& t : tasks) {
    tiers.push_back(t.Tier);
    daily.push_back(t.IsDaily);
  }
  // Places are filled in tier order until the pools run out. Five periodic pools give four tasks
  // of tier 0 and one of tier 1, leaving none for tier 2. The three daily pools all go to tier 0.
  // That makes 8 tasks in place of 16.
  EXPECT_EQ(tiers, (std::vector<std::int32_t>{0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(daily, (std::vector<bool>{false, false, false, false, false, true, true, true}));
}

// ---------------------------------------------------------------------------------------------
// During a run: buffered in the snapshot, applied at its end with the run's hero.

TEST_F(PassTaskTest, DuringARunProgressIsBufferedThenFlushedWithTheRunsHero) {
  const auto slots = StoreMixedSlots();
  GameChapterDataManager::NewBattle();
  // The run's hero is what the flush uses for the by-hero sums, since the buffer holds only a type
  // and an amount.
  Run().heroId = 7;
  const int plain = PlainPersists();

  Pass().AddPassTaskProgress(Type::PassWaveByHero, 2, {7});
  Pass().AddPassTaskProgress(Type::PassWave, 3, {});
  Pass().AddPassTaskProgress(Type::PassWaveByHero, 1, {5});  // the buffer keeps no heroes

  // 2 for hero 7 and 1 for hero 5 end up as a single 3, and from here on they cannot be told
  // apart.
  EXPECT_EQ(Buffered(Type::PassWaveByHero), 3);
  EXPECT_EQ(Buffered(Type::PassWave), 3);
  EXPECT_EQ(Progresses(slots), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(PlainPersists(), plain);

  Pass().FlushChapterPassTasks();

  // The by-hero sums go to the tasks naming hero 7 only.
  EXPECT_EQ(Progresses(slots), (std::vector<std::int32_t>{3, 3, 0, 3, 0}));
  // The flush saves once for all buffered types together, not once per type.
  EXPECT_EQ(PlainPersists(), plain + 1);
  // The buffer is emptied but not removed, which is what makes a second flush change nothing.
  ASSERT_TRUE(Run().TriggeredBattlePassTasks.has_value());
  EXPECT_TRUE(Run().TriggeredBattlePassTasks->empty());

  Pass().FlushChapterPassTasks();
  EXPECT_EQ(Progresses(slots), (std::vector<std::int32_t>{3, 3, 0, 3, 0})) << "a run is applied once";
}

TEST_F(PassTaskTest, FlushingIntoAPeriodWithoutSlotsDrawsThemFirst) {
  GameChapterDataManager::NewBattle();
  // With no slots stored, this would draw the period if it were applied at once. During a run it
  // only adds to the buffer.
  Pass().AddPassTaskProgress(Type::RewardVideo, 2, {});
  EXPECT_TRUE(PeriodSlots().empty()) << "nothing is drawn during the run";

  Pass().FlushChapterPassTasks();

  const auto slots = PeriodSlots();
  // The flush draws the same 26 slots as a progress call outside a run on this day: 9 + 7 + 5 + 5.
  EXPECT_EQ(slots.size(), 26u);
  for (auto slot : slots) {
    auto t = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slot), slot);
    ASSERT_TRUE(t.has_value());
    // The sums are applied after the draw, so the run's 2 count on the tasks that the flush itself
    // created.
    EXPECT_EQ(t->Progress, t->Entity->Type == static_cast<std::int32_t>(Type::RewardVideo) ? 2 : 0);
  }
}

TEST_F(PassTaskTest, ATrialRunCountsNothing) {
  const auto slots = StoreMixedSlots();
  GameChapterDataManager::NewBattle();
  Run().isTryHero = true;
  Run().heroId = 7;
  const int plain = PlainPersists();

  Pass().AddPassTaskProgress(Type::PassWave, 3, {});
  // No entry is made at all, not even one with a sum of 0.
  EXPECT_EQ(Buffered(Type::PassWave), -1);

  // Planting a sum tests the flush on its own: it has to check the trial flag too, and may not
  // rely on the buffer being empty.
  Run().TriggeredBattlePassTasks->Set(Type::PassWave, 4);  // even a sum that got in
  Pass().FlushChapterPassTasks();

  EXPECT_EQ(Progresses(slots), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(PlainPersists(), plain);
}

TEST_F(PassTaskTest, AfterTheRunIsClearedProgressIsAppliedAtOnce) {
  const auto slots = StoreMixedSlots();
  GameChapterDataManager::NewBattle();
  // The run's data is still in memory, buffer included, but the run is over, so progress goes to
  // the slots and the buffer stays empty.
  GameChapterDataManager::ClearSavedBattle();

  Pass().AddPassTaskProgress(Type::PassWave, 1, {});

  EXPECT_EQ(Progress(slots[0]), 1);
  EXPECT_EQ(Buffered(Type::PassWave), -1);
}

// ---------------------------------------------------------------------------------------------
// Claims.

TEST_F(PassTaskTest, AFinishedTaskIsClaimedOnceForItsLootAndPassExperience) {
  // Progress 3 meets this row's target of 3, so the task is just finished.
  const auto slot = Store({kPeriodicPassChapter, {}, false, 0, false, 3});
  auto task = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slot), slot);
  ASSERT_TRUE(task.has_value());

  auto granted = Pass().ClaimPassTask(*task);
  ASSERT_TRUE(granted.has_value());
  // In the grant, id 1 is diamonds and id 4 is pass experience, as the record's values below
  // confirm.
  EXPECT_EQ(granted->At(1), 50);
  EXPECT_EQ(granted->At(4), 100);
  EXPECT_EQ(Record().Diamond(), 50);
  EXPECT_EQ(Record().BattlePassPeriodExpMap().Get(kPeriod), 100) << "through the grant, to the current period";
  EXPECT_EQ(Record().BattlePassTaskDetailMap().Get(slot)[4], 1) << "stored as claimed";

  // The local copy still says unclaimed, so the refusal has to come from the stored entry.
  // Otherwise a screen holding an old copy could collect the loot again.
  EXPECT_FALSE(Pass().ClaimPassTask(*task).has_value()) << "the caller's old copy does not claim twice";
  EXPECT_EQ(Record().Diamond(), 50);
}

// A task that may not be claimed, with one reason per row.
struct RefusedClaim {
  const char* name;
  std::int32_t tier;
  bool claimed;
  std::int32_t progress;
  Engine::DateTime created;
};
void PrintTo(const RefusedClaim& c, std::ostream* os) { *os << c.name; }

class PassTaskRefusedClaimTest : public PassTaskTest, public ::testing::WithParamInterface<RefusedClaim> {};

TEST_P(PassTaskRefusedClaimTest, ChangesNothing) {
  const auto& c = GetParam();
  // Silver is tier 1. With it owned, the row of tier 2 fails because of its own tier and not
  // because nothing was bought.
  Record().BattlePassPeriodBuyVipMap().Set(kPeriod, {1});  // Silver owned
  const auto slot = Store({kDailyPassWave, {}, true, c.tier, c.claimed, c.progress, c.created});
  const auto before = Record().BattlePassTaskDetailMap().Get(slot);
  auto task = Pass().DecodePassTask(before, slot);
  ASSERT_TRUE(task.has_value());

  EXPECT_FALSE(Pass().ClaimPassTask(*task).has_value());
  // The whole stored array is compared, so a refused claim may not change any field, the claimed
  // flag included.
  EXPECT_EQ(Record().BattlePassTaskDetailMap().Get(slot), before);
  EXPECT_EQ(Record().Gold(), 0);
  EXPECT_FALSE(Record().BattlePassPeriodExpMap().ContainsKey(kPeriod));
}

// Each row breaks one rule and meets the others: claimed already, 9 of 10, a tier that is not
// owned, or a daily task created at 23:00 the day before.
const RefusedClaim kRefusedClaims[] = {
    {"AlreadyClaimed", 0, true, 10, Utc(2026, 3, 5, 8)},
    {"NotFinished", 0, false, 9, Utc(2026, 3, 5, 8)},
    {"TierNotOwned", 2, false, 10, Utc(2026, 3, 5, 8)},
    {"DailyOfAnotherDay", 0, false, 10, Utc(2026, 3, 4, 23)},
};

INSTANTIATE_TEST_SUITE_P(Claims, PassTaskRefusedClaimTest, ::testing::ValuesIn(kRefusedClaims),
                         [](const ::testing::TestParamInfo<RefusedClaim>& info) { return std::string(info.param.name); });

TEST_F(PassTaskTest, TheFourthDailyClaimOfTheDayOpensTheDailyBoxOnce) {
  std::vector<std::int32_t> slots;
  // Four finished daily tasks from today, which is exactly the number of claims the box needs.
  for (int i = 0; i < 4; ++i) slots.push_back(Store({kDailyPassWave, {}, true, 0, false, 10}));
  Store({kDailyPassWave, {}, true, 0, true, 10, Utc(2026, 3, 4, 9)});  // claimed yesterday: not counted
  // Dates the last refresh to today, so the refresh on 6 March at the end is the first of a new
  // day.
  Record().SetBattlePassDailyRefreshTime(Utc(2026, 3, 5, 8));
  // Starts at a value that no count can have, so the checks show that the call really wrote its
  // result.
  std::int32_t count = -1;

  for (int i = 0; i < 3; ++i) {
    auto t = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slots[i]), slots[i]);
    ASSERT_TRUE(Pass().ClaimPassTask(*t).has_value());
  }
  EXPECT_FALSE(Pass().CanClaimDailyBox(kPeriod, count));
  // The count is given even when the box stays closed. It is 3 and not 4, so yesterday's claimed
  // task is left out.
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(Pass().ClaimDailyBox(kPeriod).has_value());

  auto fourth = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slots[3]), slots[3]);
  ASSERT_TRUE(Pass().ClaimPassTask(*fourth).has_value());
  EXPECT_TRUE(Pass().CanClaimDailyBox(kPeriod, count));
  EXPECT_EQ(count, 4);
  auto box = Pass().ClaimDailyBox(kPeriod);
  ASSERT_TRUE(box.has_value());
  // A lower bound, because the box is only expected to hold at least this many diamonds.
  EXPECT_GE(box->At(1), 20) << "the box's diamonds";
  EXPECT_TRUE(Record().BattlePassDailyBoxClaim());
  // Four claims are still on record, so it is the box's own flag that refuses the second opening.
  EXPECT_FALSE(Pass().ClaimDailyBox(kPeriod).has_value());

  // The next day's refresh opens it again.
  SetNow(Utc(2026, 3, 6, 9));
  Pass().RefreshPassTasks(kPeriod);
  EXPECT_FALSE(Record().BattlePassDailyBoxClaim());
}

TEST_F(PassTaskTest, ARerollPutsAFreshFreeTaskOfTheKindInTheSameSlotAndCountsAsAReroll) {
  // Tier 1 and progress 6 differ from what a reroll gives, so the checks below show that both are
  // really reset.
  const auto silver = Store({kDailyPassWave, {}, true, 1, false, 6, Utc(2026, 3, 5, 1)});
  const auto reroll = Store({kPeriodicReroll, {}, false});
  const auto slots = PeriodSlots();
  const int forced = ForcedPersists();

  auto task = Pass().RerollPassTask(silver, true);
  ASSERT_TRUE(task.has_value());
  EXPECT_EQ(task->SlotId, silver);
  EXPECT_EQ(task->Tier, 0);
  EXPECT_EQ(task->Progress, 0);
  EXPECT_TRUE(task->IsDaily);
  // The new task is drawn from the same kind as the old one, so a daily slot stays daily.
  EXPECT_EQ(task->Entity->IsDaily, 1);
  EXPECT_EQ(task->CreateTime, Utc(2026, 3, 5, 12));
  auto stored = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(silver), silver);
  ASSERT_TRUE(stored.has_value());
  // The returned task and the stored one must agree, since callers show the former and later calls
  // read the latter.
  EXPECT_EQ(stored->TaskId, task->TaskId);
  EXPECT_EQ(PeriodSlots(), slots) << "the slot list does not change";
  // The reroll itself is an event: the periodic RerollTask in the other slot gains 1.
  EXPECT_EQ(Progress(reroll), 1);
  // The new task and the counted reroll are covered by a single forced save.
  EXPECT_EQ(ForcedPersists(), forced + 1);

  EXPECT_FALSE(Pass().RerollPassTask(999, true).has_value()) << "not a slot of the period";
  // A refused reroll must not create an entry under the unknown slot id.
  EXPECT_FALSE(Record().BattlePassTaskDetailMap().ContainsKey(999));
}

TEST_F(PassTaskTest, TheTaskBadgeFollowsTheRecord) {
  RedPointManager* badges = RedPointManager::Instance();
  // Refreshes the badge before reading it. Checks that read the badge without this helper show
  // what the manager's own calls have left in it.
  auto on = [&] {
    badges->RefreshBattlePassTask();
    return badges->IsRedPointOn(RedPointType::BattlePassTask);
  };
  const auto slot = Store({kDailyPassWave, {}, true, 1, false, 9, Utc(2026, 3, 5, 1)});
  Record().SetBattlePassDailyRefreshTime(Utc(2026, 3, 5, 1));
  EXPECT_FALSE(on());

  Pass().AddPassTaskProgress(Type::PassWave, 1, {});
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::BattlePassTask)) << "finished, but Silver is not owned";
  // Writing to the record does not go through the manager, so the badge is refreshed by hand in
  // the next line.
  Record().BattlePassPeriodBuyVipMap().Set(kPeriod, {1});
  EXPECT_TRUE(on());
  // The battle pass badge lights up together with the task badge below it.
  EXPECT_TRUE(badges->IsRedPointOn(RedPointType::BattlePass));

  auto task = Pass().DecodePassTask(Record().BattlePassTaskDetailMap().Get(slot), slot);
  ASSERT_TRUE(Pass().ClaimPassTask(*task).has_value());
  EXPECT_FALSE(badges->IsRedPointOn(RedPointType::BattlePassTask)) << "the claim refreshes it";
}

// ---------------------------------------------------------------------------------------------
// The day count of the refresh.

TEST_F(PassTaskTest, ARefreshStampedAtMidnightCountsAsThatDaysRefresh) {
  // The very first tick of the period, which is also the day its count starts from.
  SetNow(Utc(2026, 3, 1, 12));
  // A stored task gives the period a slot, so the stamp alone has to decide whether anything is
  // drawn.
  Store({kPeriodicPassChapter, {}, false, 0, false, 0, Utc(2026, 3, 1)});
  // The stamp is exactly the start of day 0. Midnight belongs to the day it begins, so noon of 1
  // March counts as already refreshed.
  Record().SetBattlePassDailyRefreshTime(Utc(2026, 3, 1));

  const auto tasks = Pass().RefreshPassTasks(kPeriod);

  EXPECT_EQ(tasks.size(), 1u) << "today's tasks exist; nothing is drawn";
  SetNow(Utc(2026, 3, 2, 0));
  // 1 stored task plus 7 daily makes 8. Day 1 is odd and brings no extra batch.
  EXPECT_EQ(Pass().RefreshPassTasks(kPeriod).size(), 8u) << "the next midnight is the next day: 7 daily";
}

TEST_F(PassTaskTest, WithoutAFirstOpenDateTheDaysCountFromTheFirstDraw) {
  SetNow(Utc(2026, 1, 20, 12));  // the first period, whose start is open
  // The minimum date stands for a record without an install day, so it cannot serve as the start
  // of the count.
  Record().SetFirstOpenDate(Engine::DateTime::MinValue());
  UseTable("BattlePass", R"({"Data": [
    {"Id": 1, "StartTime": "2026-01-01T00:00:00Z", "Vip1PurchaseId": 201, "Vip2PurchaseId": 202}
  ]})");

  // Counted from the table's 1 January, 20 January would be day 19 and bring nine extra batches.
  // The 16 show that it is taken as day 0.
  EXPECT_EQ(Pass().RefreshPassTasks(1).size(), 16u) << "9 periodic and 7 daily, no extra batches";
  SetNow(Utc(2026, 1, 21, 9));
  // The start of the count has to hold on later days: 16 + 7 = 23. If each refresh counted from
  // itself, the 9 periodic tasks would come again.
  EXPECT_EQ(Pass().RefreshPassTasks(1).size(), 23u) << "the next day: 7 daily, no second first batch";
  SetNow(Utc(2026, 1, 22, 9));
  EXPECT_EQ(Pass().RefreshPassTasks(1).size(), 35u) << "the second day: 7 daily and an extra batch of 5";
}

}  // namespace
