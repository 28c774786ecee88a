/*
 * Checks timed matches between the player and simulated robots: a ranking match that is paid by
 * place when its time is up, and a race that can be settled as soon as its target is reached.
 * TryStartMatch stores the entrants and the end time, AddScore and SimulateRobots move the scores,
 * and FinishMatch ranks the entrants, pays and clears the stored match. The player's opening score
 * comes from static values on ActivityManager, which therefore have to be set before the match
 * starts. The clock is moved by hand, because robots advance by whole steps of match time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ActivityFixture.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"

namespace {

using Player = LimitedActivityManager::Player;

// A ranking match of 24 hours in steps of an hour (chapters, activity 3) against three robots
// whose three phases reach 10, 20 and 30 points, and a race to 100 balls (activity 5).
class LimitedActivityTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    // Times are in minutes: 1440 / 60 gives 24 steps, or 8 for each of the three limit rows.
    // RobotValue is an inclusive range of ids in the robot value table. A CompleteCount of 0 marks
    // a ranking match, any other value is the race's target.
    UseTable("LimitedActivity", R"({"Data": [
      {"Id": 3, "MatchTime": 1440, "RefreshTime": 60, "RobotCount": 3, "RobotValue": [1, 3], "CompleteCount": 0},
      {"Id": 5, "MatchTime": 1440, "RefreshTime": 60, "RobotCount": 2, "RobotValue": [11, 12], "CompleteCount": 100}
    ]})");
    // Row 4 lies outside both activities' ranges. Its limits of 900 to 999 would stand out if a
    // robot were given it.
    UseTable("LimitedActivityRobotValue", R"({"Data": [
      {"Id": 1, "Limits": [[0, 10], [10, 20], [20, 30]], "CatchPct": 0.5},
      {"Id": 2, "Limits": [[0, 10], [10, 20], [20, 30]], "CatchPct": 0.5},
      {"Id": 3, "Limits": [[0, 10], [10, 20], [20, 30]], "CatchPct": 0.5},
      {"Id": 4, "Limits": [[900, 999]], "CatchPct": 0.5},
      {"Id": 11, "Limits": [[5, 10], [10, 50], [50, 80]], "CatchPct": 1.0},
      {"Id": 12, "Limits": [[5, 10], [10, 50], [50, 80]], "CatchPct": 1.0}
    ]})");
    UseTable("LimitedActivityRobotInfo", R"({"Data": [
      {"Id": 1, "Name": "A"}, {"Id": 2, "Name": "B"}, {"Id": 3, "Name": "C"}, {"Id": 4, "Name": "D"}
    ]})");
    // Rank counts from 1 here, while FinishMatch reports it from 0: a reported 1 is paid by the
    // row with Rank 2. Activity 3 rewards three places for four entrants, so the last one goes
    // without.
    UseTable("LimitedActivityRankReward", R"({"Data": [
      {"Id": 31, "ActivityId": 3, "Rank": 1, "LootID": 902},
      {"Id": 32, "ActivityId": 3, "Rank": 2, "LootID": 903},
      {"Id": 33, "ActivityId": 3, "Rank": 3, "LootID": 901},
      {"Id": 51, "ActivityId": 5, "Rank": 1, "LootID": 902}
    ]})");
  }

  // Launches both activities once per test. Later calls just look the manager up, so a match under
  // way is not disturbed by another launch.
  LimitedActivityManager& Race(ActivityIDEnum id) {
    if (!launched_) Launch({Config(3, {.duration = 5}), Config(5, {.duration = 5})});
    launched_ = true;
    return *Activities().GetActivity<LimitedActivityManager>(id);
  }
  // Returns copies, good for reading scores but not for changing the entrants themselves.
  static std::vector<Player> Robots(const std::vector<Player>& entrants) {
    std::vector<Player> robots;
    std::copy_if(entrants.begin(), entrants.end(), std::back_inserter(robots), [](const Player& p) { return !p.IsPlayer(); });
    return robots;
  }
  bool Badge(RedPointType type) { return Badges().IsRedPointOn(type); }

  bool launched_ = false;
};

TEST_F(LimitedActivityTest, ARankingMatchRunsFromItsStartToARankedPayout) {
  const Engine::DateTime start = DefaultNow();
  LimitedActivityManager& race = Race(ActivityIDEnum::LimitedActivityChapter);
  // -1 sets a missing match apart from a real total of 0.
  EXPECT_EQ(race.AddScore(1), -1) << "no match";
  EXPECT_FALSE(race.IsOpen()) << "a window without a match is closed";

  ActivityManager::PrevResult = 1;  // the run that just ended was won
  ASSERT_TRUE(race.TryStartMatch());
  EXPECT_TRUE(race.IsOpen());
  // While a match runs, the reported end is the match's own, one day after the start, not that of
  // the five-day window.
  EXPECT_EQ(Activities().GetActivityEndTime(ActivityIDEnum::LimitedActivityChapter), start.AddDays(1));
  std::vector<Player> entrants = race.LoadEntrants();
  ASSERT_EQ(entrants.size(), 4u);
  EXPECT_TRUE(entrants[0].IsPlayer());
  EXPECT_EQ(entrants[0].Score, 1);
  // Sets drop duplicates, so three values from three robots prove that no row was handed out
  // twice.
  std::set<std::int64_t> values, infos;
  for (const Player& robot : Robots(entrants)) {
    values.insert(robot.ValueId);
    infos.insert(robot.InfoId);
    EXPECT_NE(robot.Value, nullptr);
    EXPECT_NE(robot.Info, nullptr);
  }
  EXPECT_EQ(values, (std::set<std::int64_t>{1, 2, 3})) << "distinct rows of the activity's range only";
  EXPECT_EQ(infos.size(), 3u);

  std::int32_t rank = 0;
  EXPECT_EQ(race.FinishMatch(rank), std::nullopt) << "a running ranking match pays nothing";
  EXPECT_EQ(race.LoadEntrants().size(), 4u) << "and is not settled";
  EXPECT_EQ(race.AddScore(2), 3);

  // Steps 0-7 give the robots no range of their own; the leading player is shadowed at half
  // the lead (trunc(0.5 x 3) = 1).
  SetNow(start.AddHours(7.9));
  // 7.9 hours count as 7 whole steps, still inside the first eight.
  ASSERT_TRUE(race.SimulateRobots(entrants));
  for (const Player& robot : Robots(entrants)) {
    EXPECT_EQ(robot.Score, 1);
    EXPECT_EQ(robot.ShownScore, 0) << "handed out with the score to animate from";
  }
  EXPECT_FALSE(race.SimulateRobots(entrants)) << "no new step, nothing left to commit";

  SetNow(start.AddHours(8));  // phase 1: up to 10
  race.SimulateRobots(entrants);
  // Step 8 is the first to use a limit row, [0, 10]. The robots already hold 1 point, so the lower
  // bound checks that drawing from a range that starts at 0 does not take points away.
  for (const Player& robot : Robots(entrants)) {
    EXPECT_GE(robot.Score, 1);
    EXPECT_LE(robot.Score, 10);
  }

  SetNow(start.AddDays(1));
  // The match is over at exactly 24 hours, yet it stays stored and open until FinishMatch settles
  // it. Until then no new one can start.
  EXPECT_TRUE(race.IsMatchOver());
  EXPECT_TRUE(race.IsOpen()) << "waiting to be settled";
  // Returns the unchanged total and not -1, since the match still exists.
  EXPECT_EQ(race.AddScore(5), 3) << "nothing is added after the end";
  EXPECT_FALSE(race.TryStartMatch());
  // Time alone ended the match, so the activity is refreshed before the badge is read.
  Activities().RefreshActivity(3);
  EXPECT_TRUE(Badge(RedPointType::ActivityLimitedChapter));
  race.SimulateRobots(entrants);  // the last step: 20 to 30
  for (const Player& robot : Robots(entrants)) EXPECT_GE(robot.Score, 20);

  // The player's 3 points lose to three robots with at least 20 each. An empty result does not
  // mean that nothing was settled: rank is set to 3 and the stored match is gone. The second call
  // below finds no match and gives NoRank.
  EXPECT_EQ(race.FinishMatch(rank), std::nullopt) << "fourth place has no reward";
  EXPECT_EQ(rank, 3);
  EXPECT_FALSE(Record().LimitedActivityPlayerMap().ContainsKey(3));
  EXPECT_FALSE(Record().LimitedActivityMatchTimeMap().ContainsKey(3));
  EXPECT_FALSE(race.IsOpen());
  EXPECT_FALSE(Badge(RedPointType::ActivityLimitedChapter));
  EXPECT_EQ(race.FinishMatch(rank), std::nullopt);
  EXPECT_EQ(rank, LimitedActivityManager::NoRank);
}

// In its first six hours a ranking match lets each robot stay put with a chance of 0.4 per step
// taken, so a leading player is not shadowed at once; later every robot catches up. Sixty
// robots make the share that moved readable with a fixed seed.
class RankingCatchUpTest : public LimitedActivityTest {
 protected:
  static constexpr int kRobots = 60;
  void SetUp() override {
    LimitedActivityTest::SetUp();
    std::string values, infos;
    for (int i = 1; i <= kRobots; ++i) {
      const std::string id = std::to_string(i);
      values += (i > 1 ? "," : "") + std::string(R"({"Id": )") + id +
                R"(, "Limits": [[0, 10], [10, 20], [20, 30]], "CatchPct": 0.5})";
      infos += (i > 1 ? "," : "") + std::string(R"({"Id": )") + id + R"(, "Name": "R)" + id + R"("})";
    }
    // Replaces the base fixture's tables before Race launches the activity. Robots get distinct
    // rows, so 60 of them need 60 value rows and 60 names.
    UseTable("LimitedActivity", R"({"Data": [
      {"Id": 3, "MatchTime": 1440, "RefreshTime": 60, "RobotCount": 60, "RobotValue": [1, 60], "CompleteCount": 0}
    ]})");
    UseTable("LimitedActivityRobotValue", R"({"Data": [)" + values + "]}");
    UseTable("LimitedActivityRobotInfo", R"({"Data": [)" + infos + "]}");
  }
  // Robots that caught up with a lead of 100 after stepping straight to `hours` in.
  int CaughtUpAfter(double hours) {
    LimitedActivityManager& race = Race(ActivityIDEnum::LimitedActivityChapter);
    ActivityManager::PrevResult = 1;
    EXPECT_TRUE(race.TryStartMatch());
    // The won run gives 1 point at the start, so 99 more make a lead of 100.
    race.AddScore(99);
    std::vector<Player> entrants = race.LoadEntrants();
    EXPECT_EQ(Robots(entrants).size(), static_cast<std::size_t>(kRobots));
    // One jump, so all the steps up to this hour are taken in a single SimulateRobots call.
    SetNow(DefaultNow().AddHours(hours));
    race.SimulateRobots(entrants);
    int caught = 0;
    for (const Player& robot : Robots(entrants)) {
      // Robots start at 0, so 0 means that this one stayed put. One that moved lands near 0.5 x
      // 100 = 50.
      if (robot.Score == 0) continue;
      EXPECT_GE(robot.Score, 47) << "half the lead, give or take the spread";
      EXPECT_LE(robot.Score, 52);
      ++caught;
    }
    return caught;
  }
};

TEST_F(RankingCatchUpTest, OneEarlyStepMovesAboutSixInTen) {
  const int caught = CaughtUpAfter(1.0);
  // The expected share is 1 - 0.4 = 0.6, or 36 of 60. The bounds accept 25 to 47.
  EXPECT_GT(caught, kRobots * 4 / 10);
  EXPECT_LT(caught, kRobots * 8 / 10);
}

TEST_F(RankingCatchUpTest, SeveralEarlyStepsAtOnceMoveNearlyAll) {
  const int caught = CaughtUpAfter(3.0);  // 1 - 0.4^3: about 94 in a hundred
  // 0.936 x 60 is about 56, well above the bound of 48. Rolling once for the whole jump would give
  // about 36 and fail.
  EXPECT_GT(caught, kRobots * 8 / 10);
}

TEST_F(RankingCatchUpTest, AfterSixHoursEveryRobotCatchesUp) {
  // Six hours is the first moment without the chance to stay put, so the full count is expected
  // and not a share.
  EXPECT_EQ(CaughtUpAfter(6.0), kRobots);
}

TEST_F(LimitedActivityTest, ARaceMetEarlyPaysAtOnceAndOnlyOnce) {
  LimitedActivityManager& race = Race(ActivityIDEnum::LimitedActivityBallTotal);
  // The ball count becomes the player's opening score in this race: 90 + 15 = 105.
  ActivityManager::ChapterCollectBallCount = 90;
  ASSERT_TRUE(race.TryStartMatch());
  std::int32_t rank = 0;
  EXPECT_EQ(race.FinishMatch(rank), std::nullopt) << "target not met";
  EXPECT_EQ(race.AddScore(15), 105) << "one addition may pass the target";
  EXPECT_EQ(race.AddScore(1), 105) << "none once it is reached";
  EXPECT_TRUE(Badge(RedPointType::ActivityLimitedBallTotal));

  // No time has passed, so reaching the target is enough to settle. The robots have not moved,
  // which leaves the player first.
  auto granted = race.FinishMatch(rank);
  ASSERT_TRUE(granted.has_value());
  EXPECT_EQ(rank, 0);
  EXPECT_EQ(Record().Gold(), 100);
  EXPECT_EQ(race.FinishMatch(rank), std::nullopt);
  EXPECT_EQ(Record().Gold(), 100);
  EXPECT_TRUE(race.TryStartMatch()) << "a new match can start in the same window";
}

TEST_F(LimitedActivityTest, EqualScoresRankByWhoReachedThemFirst) {
  const Engine::DateTime start = DefaultNow();
  LimitedActivityManager& race = Race(ActivityIDEnum::LimitedActivityChapter);
  ASSERT_TRUE(race.TryStartMatch());
  std::vector<Player> entrants = race.LoadEntrants();
  ASSERT_EQ(entrants.size(), 4u);
  // Robot 1 leads; the player's unchanged start (time zero) beats robots 2 and 3 on 5 points.
  const std::int32_t scores[] = {5, 9, 5, 5};
  const Engine::DateTime times[] = {Engine::DateTime::MinValue(), start, start.AddHours(2), start.AddHours(1)};
  for (std::size_t i = 0; i < entrants.size(); ++i) {
    // Both scores are set alike, because a robot's stored group has room for one.
    entrants[i].Score = entrants[i].ShownScore = scores[i];
    entrants[i].ScoreTime = times[i];
  }
  race.SaveEntrants(entrants);
  // SimulateRobots is left out on purpose of the tie: a last step would lift the robots to 20 or
  // more and undo the equal scores.
  SetNow(start.AddDays(1));
  std::int32_t rank = -1;
  ASSERT_TRUE(race.FinishMatch(rank).has_value());
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(Record().Diamond(), 5) << "second place's loot";
}

TEST_F(LimitedActivityTest, AMatchStartsOnlyInsideItsWindowAndWhenItFits) {
  LimitedActivityManager& race = Race(ActivityIDEnum::LimitedActivityChapter);
  const Engine::DateTime now = DefaultNow();
  // Overwrites the stored window directly, so that each refusal has a single cause.
  Record().ActivityIdEndTimeMap().Set(3, now.AddHours(23));
  EXPECT_FALSE(race.TryStartMatch()) << "a 24-hour match does not fit";
  Record().ActivityIdEndTimeMap().Set(3, now.AddHours(24));
  Record().ActivityIdStartTimeMap().Set(3, now.AddHours(1));
  EXPECT_FALSE(race.TryStartMatch()) << "the window has not begun";
  Record().ActivityIdStartTimeMap().Set(3, now);
  EXPECT_TRUE(race.TryStartMatch()) << "ending exactly with the window";
  EXPECT_FALSE(race.TryStartMatch()) << "one is running";
}

TEST_F(LimitedActivityTest, StoredEntrantsRoundTripAndLoadOnlyWholeGroups) {
  LimitedActivityManager& race = Race(ActivityIDEnum::LimitedActivityChapter);
  const Engine::DateTime t = Utc(2024, 3, 4, 13);
  // The player takes four values and a robot six, so 99 is the start of an incomplete third group.
  // The last two of the player's values are the score and the shown score. The robot's are
  // followed by its info, head and value ids, its score and the ticks of its score time, after a
  // leading 0.
  Record().LimitedActivityPlayerMap().Set(3, {-1, 0, 7, 4, 0, 2, 11, 3, 6, t.Ticks(), 99});
  const std::vector<Player> entrants = race.LoadEntrants();
  ASSERT_EQ(entrants.size(), 2u) << "the trailing partial group is ignored";
  EXPECT_EQ(entrants[0].Score, 7);
  EXPECT_EQ(entrants[0].ShownScore, 4);
  EXPECT_EQ(entrants[0].HeadId, -1);
  EXPECT_EQ(entrants[1].Slot, 1);
  EXPECT_EQ(entrants[1].InfoId, 2);
  EXPECT_EQ(entrants[1].HeadId, 11);
  EXPECT_EQ(entrants[1].ValueId, 3);
  EXPECT_EQ(entrants[1].Score, 6) << "a robot's committed score is its shown one";
  EXPECT_EQ(entrants[1].ScoreTime, t);
  // The round trip is not identical: the player's second value was stored as 0 but loads as HeadId
  // -1 and is written back as -1. The leading 0 of the robot stays 0, although its Slot loads as
  // 1.
  EXPECT_EQ(LimitedActivityManager::EncodeEntrants(entrants),
            (std::vector<std::int64_t>{-1, -1, 7, 4, 0, 2, 11, 3, 6, t.Ticks()}));
}

}  // namespace
