/*
 * Checks how configuration rows become activity windows and how changes of their open state are
 * announced. A launch works out each row's window, stores its version, start and end in the record
 * by activity id, and notes whether it is open. The record outlives a launch, so launching again
 * in one case plays the next start of the game with the windows kept from before. Listeners write
 * each opening and closing into one list, which shows the silent paths (creation, recheck) apart
 * from those that raise events (the timed check, a single refresh).
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Core/Application.h"
#include "Main/GameManager/SubActivityManager/AscendantRoadManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"

namespace {

class ActivityManagerTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    // The listeners are static and capture this fixture object, so they must not outlive the case;
    // the static reset registered with the activity fixture clears them.
    ActivityManager::AddActivityOpenedListener([this](std::int64_t id) { events_.push_back("opened " + std::to_string(id)); });
    ActivityManager::AddActivityClosedListener([this](std::int64_t id) { events_.push_back("closed " + std::to_string(id)); });
  }

  Engine::DateTime StoredStart(std::int64_t id) { return Stored(Record().ActivityIdStartTimeMap(), id); }
  Engine::DateTime StoredEnd(std::int64_t id) { return Stored(Record().ActivityIdEndTimeMap(), id); }
  // Gives the minimum time when the record has no entry, so a window that was not stored fails a
  // comparison instead of crashing on a null pointer.
  static Engine::DateTime Stored(const LongTimeMap& map, std::int64_t id) {
    const Engine::DateTime* t = map.Find(id);
    return t ? *t : Engine::DateTime::MinValue();
  }
  // Frames of unscaled time, as the engine runs them (quarter seconds: exact in binary, and
  // below the engine's cap on one frame's delta).
  void RunSeconds(float seconds) {
    // The managers must exist before the frames run, or their timers would miss the time.
    Activities();
    // Four frames make a second and the product is cut to a whole number, so pass multiples of
    // 0.25: 28.75 seconds are 115 frames. This drives the timers, while window times follow the
    // separately set clock.
    Engine::Application::StepFrames(static_cast<int>(seconds * 4), 0.25f);
  }

  std::vector<std::string> events_;
};

// --- the first start of a new player ---

TEST_F(ActivityManagerTest, AFirstStartStoresEachEnabledWindowAndRaisesNothing) {
  const Engine::DateTime now = DefaultNow();
  const Engine::DateTime fixed = Utc(2024, 3, 1);
  struct Case {
    const char* name;
    ActivityConfigEntity row;
    bool stored;
    Engine::DateTime start, end;
    bool open;
  };
  // The open column relies on the set clock lying after 4 March 06:00, when the third window ends,
  // and before 6 March, when the first one does.
  const Case cases[] = {
      {"fixed start and duration", Config(1, {.start = fixed, .duration = 5}), true, fixed, fixed.AddDays(5), true},
      {"no start: from now", Config(2, {.duration = 2}), true, now, now.AddDays(2), true},
      {"no duration: until EndTime", Config(3, {.start = fixed, .end = Utc(2024, 3, 4, 6)}), true, fixed, Utc(2024, 3, 4, 6), false},
      {"version 0, not repeating: never stored", Config(4, {.version = 0, .duration = 3}), false, {}, {}, false},
      {"disabled", Config(5, {.duration = 3, .open = 0}), false, {}, {}, false},
  };
  std::vector<ActivityConfigEntity> rows;
  for (const Case& c : cases) rows.push_back(c.row);
  ActivityManager& activities = Launch(rows);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t id = c.row.Id;
    // An assertion that stops the case, since the values below mean nothing without a stored
    // entry.
    ASSERT_EQ(Record().ActivityIdVersionMap().ContainsKey(id), c.stored);
    if (c.stored) {
      EXPECT_EQ(Record().ActivityIdVersionMap().Get(id), c.row.Version);
      EXPECT_EQ(StoredStart(id), c.start);
      EXPECT_EQ(StoredEnd(id), c.end);
    }
    EXPECT_EQ(activities.IsActivityOpen(static_cast<ActivityIDEnum>(id)), c.open);
  }
  activities.CheckActivityStates(0);
  EXPECT_TRUE(events_.empty()) << "the states found at creation are the known ones";
}

// --- versions ---

TEST_F(ActivityManagerTest, ANewVersionResetsARunningWindowAtTheNextStartAndTheSameVersionKeepsIt) {
  const Engine::DateTime first = DefaultNow();
  Launch({Config(2, {.duration = 7})});
  Advance(2 * Day);
  Launch({Config(2, {.duration = 7})});
  EXPECT_EQ(StoredStart(2), first) << "same version, window still running: kept";

  Launch({Config(2, {.version = 2, .duration = 7})});
  // The window starts again from the second launch, at day 2, and its end follows at 2 + 7 = day
  // 9.
  EXPECT_EQ(StoredStart(2), first.AddDays(2));
  EXPECT_EQ(StoredEnd(2), first.AddDays(9));
  EXPECT_EQ(Record().ActivityIdVersionMap().Get(2), 2);
}

// --- repeating windows ---

TEST_F(ActivityManagerTest, ARepeatingWindowMovesOnAFixedGridAnchoredAtItsFirstStart) {
  const Engine::DateTime d = Utc(2024, 3, 1);
  // The period is duration plus interval, 3 + 4 = 7 days, counted from the configured start.
  const ActivityConfigEntity row = Config(2, {.start = d, .end = d.AddDays(3), .duration = 3, .loop = 1, .interval = 4});
  struct Case {
    double daysAfterD;
    std::int32_t expectedStartDay;
    bool open;
  };
  // Windows [D, D+3), [D+7, D+10), [D+14, D+17) ...: between two the past one stays, closed.
  const Case cases[] = {{1.5, 0, true}, {5, 0, false}, {8, 7, true}, {10, 7, false}, {13.9, 7, false}, {14, 14, true}, {30, 28, true}};
  SetNow(d.AddHours(12));
  ActivityManager& activities = Launch({row});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysAfterD);
    SetNow(d.AddDays(c.daysAfterD));
    // The recheck moves the window without a new launch. On day 13.9 the next window has not
    // begun, so the one of day 7 stays. From day 14 the clock jumps to day 30: four whole periods
    // give a start at day 28, and the window of day 21 is skipped.
    activities.RecheckActivityVersions();
    EXPECT_EQ(StoredStart(2), d.AddDays(c.expectedStartDay));
    EXPECT_EQ(StoredEnd(2), d.AddDays(c.expectedStartDay + 3));
    EXPECT_EQ(activities.IsActivityOpen(ActivityIDEnum::AscendantRoad), c.open);
  }
  EXPECT_TRUE(events_.empty()) << "the battle page's recheck stores states silently";
}

TEST_F(ActivityManagerTest, AFirstWindowOfARepeatingActivityComesFromItsGridNotFromNow) {
  const Engine::DateTime d = Utc(2024, 2, 1);
  // One whole period of 7 days fits into 8.5, so the first stored window starts at day 7, a day
  // and a half before the launch.
  SetNow(d.AddDays(8.5));
  Launch({Config(2, {.start = d, .end = d.AddDays(3), .duration = 3, .loop = 1, .interval = 4})});
  EXPECT_EQ(StoredStart(2), d.AddDays(7));
  EXPECT_EQ(StoredEnd(2), d.AddDays(10));
}

TEST_F(ActivityManagerTest, ARepeatingWindowWithoutADurationLastsTheDaysBetweenItsStartAndEnd) {
  const Engine::DateTime d = Utc(2024, 2, 1);
  // With a period of 5 days, day 9 falls in the second period, whose window runs from day 5 to day
  // 7 and is already over; it is stored all the same.
  SetNow(d.AddDays(9));
  // 2.5 days between start and end count as 2; the period is 2 + 3.
  Launch({Config(2, {.start = d, .end = d.AddDays(2.5), .loop = 1, .interval = 3})});
  EXPECT_EQ(StoredStart(2), d.AddDays(5));
  EXPECT_EQ(StoredEnd(2), d.AddDays(7));
}

// --- entry conditions ---

TEST_F(ActivityManagerTest, RegisterDaysOpenOnlyOnceMoreDaysThanTheValueHavePassed) {
  struct Case {
    double daysSinceFirstOpen;
    bool open;
  };
  // The comparison is strict: exactly 3 days is still closed, and 3.01 is open.
  for (const Case c : {Case{1, false}, Case{3, false}, Case{3.01, true}, Case{40, true}}) {
    SCOPED_TRACE(c.daysSinceFirstOpen);
    // The date has to be set before the launch, which evaluates the conditions. Types and values
    // pair up by position, so type 1 gets the value 3.
    Record().SetFirstOpenDate(DefaultNow().AddDays(-c.daysSinceFirstOpen));
    ActivityManager& activities =
        Launch({Config(2, {.duration = 7, .conditionTypes = {1, 5}, .conditionValues = {3, 100}})});
    EXPECT_EQ(activities.IsActivityOpen(ActivityIDEnum::AscendantRoad), c.open) << "unknown condition 5 is ignored";
  }
}

// --- the periodic check ---

TEST_F(ActivityManagerTest, TheThirtySecondCheckRaisesEachChangeOnce) {
  const Engine::DateTime now = DefaultNow();
  // Row 2 ends exactly when the clock is moved on by a day, and an end is no longer part of its
  // window.
  Launch({Config(2, {.duration = 1}), Config(1, {.start = now.AddHours(1), .duration = 5})});
  ASSERT_TRUE(Activities().IsActivityOpen(ActivityIDEnum::AscendantRoad));

  RunSeconds(1);  // the start-up refresh: nothing has changed
  SetNow(now.AddDays(1));  // 2 closes, 1 has opened
  // 1 + 28.75 = 29.75 seconds, one frame short of the first check. The clock has already moved, so
  // the changes exist but are not yet noticed.
  RunSeconds(28.75f);
  EXPECT_TRUE(events_.empty()) << "the first check comes 30 seconds after creation";
  RunSeconds(0.25f);
  EXPECT_EQ(events_, (std::vector<std::string>{"closed 2", "opened 1"})) << "in registry order";
  // Time for two more checks, at 60 and 90 seconds.
  RunSeconds(60);
  EXPECT_EQ(events_.size(), 2u) << "an unchanged state raises nothing again";
}

TEST_F(ActivityManagerTest, ARefreshOfOneActivityRunsItsHooksAndEvent) {
  Launch({Config(2, {.duration = 1})});
  Advance(Day);
  // No frames have run since the clock moved, so the event comes from this call and not from the
  // timed check.
  Activities().RefreshActivity(2);
  EXPECT_EQ(events_, (std::vector<std::string>{"closed 2"}));
  Activities().RefreshActivity(9);  // no such activity
  EXPECT_EQ(events_.size(), 1u);
}

// --- lookups ---

TEST_F(ActivityManagerTest, LookupsByIdNeverFail) {
  // Row 6 has no activity kind; 7 has no row at all.
  ActivityManager& activities = Launch({Config(1, {.duration = 7}), Config(6, {.duration = 7})});
  EXPECT_NE(activities.GetActivity<OpeningActivityManager>(ActivityIDEnum::Opening), nullptr);
  // The typed lookup gives null when the activity exists but is of another type, so callers must
  // test the result.
  EXPECT_EQ(activities.GetActivity<AscendantRoadManager>(ActivityIDEnum::Opening), nullptr) << "another kind";
  EXPECT_EQ(activities.GetSubActivity(ActivityIDEnum::Monopoly), nullptr);
  EXPECT_FALSE(activities.IsActivityOpen(ActivityIDEnum::Monopoly));
  EXPECT_EQ(activities.GetActivityEndTime(ActivityIDEnum::Monopoly), Engine::DateTime::MinValue());
  // Name and spine index are read from the configuration row, so they work even where no activity
  // object was made.
  EXPECT_EQ(activities.GetActivityName(ActivityIDEnum::Monopoly), "activity_name_6") << "the row exists";
  EXPECT_EQ(activities.GetActivitySpineIndex(ActivityIDEnum::Monopoly), 6);
  const auto noRow = static_cast<ActivityIDEnum>(7);
  EXPECT_EQ(activities.GetActivityName(noRow), ActivityManager::FallbackText);
  EXPECT_EQ(activities.GetActivityIcon(noRow), ActivityManager::FallbackText);
  EXPECT_EQ(activities.GetActivitySpineIndex(noRow), -1);
  // Numeric lookups for an unknown id answer with zeros, so a caller cannot tell a missing
  // activity from a score of 0.
  EXPECT_EQ(activities.GetActivityScore(7), 0);
  EXPECT_EQ(activities.GetPackReward(7, 1).LootId, 0);
  EXPECT_EQ(activities.GetPrizeInfo(7, 1).NeedScore, 0);
  EXPECT_NE(activities.GetPurchase(401), nullptr) << "a store product of the data set";
  EXPECT_EQ(activities.GetPurchase(-5), nullptr);
  // An unknown product is refused by the return value, not by an exception.
  EXPECT_FALSE(activities.CompletePurchase(99999));
}

}  // namespace
