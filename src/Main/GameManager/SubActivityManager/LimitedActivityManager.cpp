/*
 * Runs a timed match whose whole state is two record entries under the activity id: a clock and a
 * flat list of entrants. StartMatch writes both, AddScore and SimulateRobots load the entrants,
 * change them and save them back, and FinishMatch removes both, which clears the way for the next
 * match. Whether a match is running or over is worked out from the clock and MatchTime at the
 * moment of asking. The clock's first date is the start, its second the time of the last
 * simulation that passed a step.
 */
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Framework/Common/GameConstants.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/IntUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ProtagonistHeadUnlockType.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SubActivityManager/ActivityIDEnum.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

// The robots of a ranking match close in on the player with this chance per step passed while
// the match is younger than RankingWarmUpHours: 1 - p^steps. p is one single-precision step
// below 0.4, as the race was tuned with.
const float RankingStayChance = std::bit_cast<float>(0x3ECCCCCCu);
constexpr double RankingWarmUpHours = 6.0;

// Whole minutes, truncated toward zero.
std::int64_t WholeMinutes(Engine::TimeSpan span) { return span.Ticks() / Engine::TimeSpan::TicksPerMinute; }

// A RefreshTime of 0 thus yields 0 steps, and a phase length of 0 yields phase -1, which
// SimulateRobots skips.
std::int64_t DivOrZero(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

}  // namespace

void LimitedActivityManager::Init(const ActivityConfigEntity& config) {
  EntityManager& tables = EntityManager::InstanceRef();
  entity_.reset();
  for (const auto& row : tables.TableOrEmpty<LimitedActivityEntities>().Data) {
    if (row.Id == config.Id) {
      entity_ = row;
      break;
    }
  }
  // Player::Info and Player::Value point into these two maps, so entrants loaded before an Init
  // must not be used after it.
  valueRows_ = {};
  infoRows_ = {};
  rankRewards_.clear();
  if (entity_) {
    const std::vector<std::int32_t>& range = entity_->RobotValue;
    for (const auto& row : tables.TableOrEmpty<LimitedActivityRobotValueEntities>().Data) {
      // The bounds are inclusive. A RobotValue without exactly two numbers filters nothing, and
      // every value row may be drawn.
      if (range.size() == 2 && (row.Id < range[0] || row.Id > range[1])) continue;
      valueRows_.Insert(row.Id, row);
    }
    for (const auto& row : tables.TableOrEmpty<LimitedActivityRobotInfoEntities>().Data) infoRows_.Insert(row.Id, row);
    for (const auto& row : tables.TableOrEmpty<LimitedActivityRankRewardEntities>().Data) {
      // Ranks are 1-based here; of two rows for one rank, the later replaces the earlier.
      if (row.ActivityId == config.Id) rankRewards_[row.Rank] = row.LootID;
    }
  }
  SubActivityManager::Init(config);
}

// Hands out a copy, which SimulateRobots may edit before storing it. Empty means there is no
// match.
std::vector<Engine::DateTime> LimitedActivityManager::MatchClock() const {
  const auto* clock = Record().LimitedActivityMatchTimeMap().Find(GetActivityId());
  return clock ? *clock : std::vector<Engine::DateTime>{};
}

// With a MatchTime of 60, a match is running at minute 59.9 and over at minute 60. The start is
// written for a match already over too, so callers must look at the result before using it.
bool LimitedActivityManager::IsMatchRunning(Engine::DateTime* start) const {
  const auto clock = MatchClock();
  if (!entity_ || clock.empty()) return false;
  if (start) *start = clock[0];
  return (TimeUtils::UtcNow() - clock[0]).TotalMinutes() < entity_->MatchTime;
}

bool LimitedActivityManager::IsMatchOver() const {
  const auto clock = MatchClock();
  if (!entity_ || clock.empty()) return false;
  return (TimeUtils::UtcNow() - clock[0]).TotalMinutes() >= entity_->MatchTime;
}

Engine::DateTime LimitedActivityManager::GetEndTime() const {
  Engine::DateTime start;
  if (!IsMatchRunning(&start)) return Engine::DateTime::MinValue();
  return start.AddMinutes(entity_->MatchTime);
}

// A match waiting to be settled keeps the activity open even after the window has closed, so its
// prize can still be collected.
bool LimitedActivityManager::IsOpen() const { return (SubActivityManager::IsOpen() && IsMatchRunning()) || IsMatchOver(); }

// A CompleteCount of 0 or less marks a ranking match, which has no target to meet.
bool LimitedActivityManager::TargetMet(const std::vector<Player>& entrants) const {
  if (!entity_ || entity_->CompleteCount <= 0) return false;
  auto player = std::find_if(entrants.begin(), entrants.end(), [](const Player& p) { return p.IsPlayer(); });
  return player != entrants.end() && player->Score >= entity_->CompleteCount;
}

void LimitedActivityManager::RefreshRedPoint() {
  const bool on = IsMatchOver() || TargetMet(LoadEntrants());
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->SetLimitedActivity(GetActivityId(), on);
}

bool LimitedActivityManager::TryStartMatch() {
  // A match that is over but not settled also blocks a new one, because StartMatch would overwrite
  // its entrants and the prize would be lost.
  if (!entity_ || !SubActivityManager::IsOpen() || IsMatchRunning() || IsMatchOver()) return false;
  // A whole match must fit into the window.
  const Engine::DateTime end = SubActivityManager::GetEndTime();
  // The window's end must come from the base class, since this class's own GetEndTime gives the
  // zero date while no match runs. A zero date skips the test. With a MatchTime of 60, a start 30
  // minutes before the end is refused.
  if (end != Engine::DateTime::MinValue() && TimeUtils::UtcNow().AddMinutes(entity_->MatchTime) > end) return false;
  StartMatch();
  return true;
}

// The player need not start at 0: ball and gem matches take over ActivityManager's chapter counts,
// and a chapter match starts at 1 when PrevResult is 1.
std::int32_t LimitedActivityManager::InitialScore() const {
  switch (static_cast<ActivityIDEnum>(GetActivityId())) {
    case ActivityIDEnum::LimitedActivityBallTotal:
      return ActivityManager::ChapterCollectBallCount;
    case ActivityIDEnum::LimitedActivityGemTotal:
      return ActivityManager::ChapterCollectGemCount;
    case ActivityIDEnum::LimitedActivityChapter:
      return ActivityManager::PrevResult == 1 ? 1 : 0;
    default:
      return 0;
  }
}

void LimitedActivityManager::StartMatch() {
  if (!entity_) return;
  const Engine::DateTime now = TimeUtils::UtcNow();
  // Both dates start out equal, so the first simulation counts its steps from 0.
  Record().LimitedActivityMatchTimeMap().Set(GetActivityId(), {now, now});

  std::vector<Player> entrants;
  Player player;
  player.Slot = 0;
  player.InfoId = -1;
  player.HeadId = 0;
  // ShownScore stays 0, so an initial score of 5 appears as a rise from 0 to 5 at the first
  // simulation.
  player.Score = InitialScore();
  // The earliest possible time wins ties: until the player scores, a robot with the same score
  // ranks behind.
  player.ScoreTime = Engine::DateTime::MinValue();
  entrants.push_back(player);

  // Walking shuffled keys by index keeps two robots of one match from sharing a value row or an
  // info row. Heads are drawn separately and may repeat.
  const auto values = RandomUtils::ShuffledCopy(valueRows_.Keys());
  const auto infos = RandomUtils::ShuffledCopy(infoRows_.Keys());
  std::vector<std::int64_t> heads;
  for (const auto& head : ProtagonistManager::Instance()->GetHeads()) {
    const auto type = static_cast<ProtagonistHeadUnlockType>(head.UnlockType);
    if (type == ProtagonistHeadUnlockType::Direct || type == ProtagonistHeadUnlockType::Hero) heads.push_back(head.Id);
  }
  // The shortest of RobotCount and the two key lists sets the number of robots. std::cmp_less
  // compares signed with unsigned correctly, so a negative RobotCount gives none instead of
  // wrapping to a huge number.
  for (std::size_t i = 0; std::cmp_less(i, entity_->RobotCount) && i < values.size() && i < infos.size(); ++i) {
    Player robot;
    robot.Slot = static_cast<std::int32_t>(i + 1);
    robot.ValueId = values[i];
    robot.Value = valueRows_.Find(values[i]);
    robot.InfoId = infos[i];
    robot.Info = infoRows_.Find(infos[i]);
    const std::int32_t pick = RandomUtils::NextExcluding(static_cast<std::int32_t>(heads.size()));
    robot.HeadId = heads.empty() ? 0 : heads[static_cast<std::size_t>(pick)];
    robot.ScoreTime = now;
    entrants.push_back(robot);
  }
  SaveEntrants(entrants);
}

// Raises only Score and leaves ShownScore behind, so the next simulation sees the difference and
// reports a change. The sum is formed in 64 bits and clamped to 0..INT32_MAX, so it can neither
// overflow nor turn negative.
std::int32_t LimitedActivityManager::AddScore(std::int32_t amount) {
  std::vector<Player> entrants = LoadEntrants();
  auto player = std::find_if(entrants.begin(), entrants.end(), [](const Player& p) { return p.IsPlayer(); });
  if (player == entrants.end()) return -1;
  const std::int32_t target = entity_ ? entity_->CompleteCount : 0;
  const Engine::DateTime end = GetEndTime();
  const Engine::DateTime now = TimeUtils::UtcNow();
  // GetEndTime gives the zero date unless a match is running, so a match waiting to be settled
  // takes no more points.
  if (end != Engine::DateTime::MinValue() && now <= end && (target <= 0 || player->Score < target)) {
    // One addition may carry the score past the target.
    player->Score = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{player->Score} + amount, 0, INT32_MAX));
    player->ScoreTime = now;
    SaveEntrants(entrants);
  }
  // Tested outside the block above, so a call that adds nothing still lights the badge when the
  // target was reached earlier.
  if (target > 0 && player->Score >= target) {
    if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->SetLimitedActivity(GetActivityId(), true);
  }
  return player->Score;
}

bool LimitedActivityManager::SimulateRobots(std::vector<Player>& entrants) {
  entrants = LoadEntrants();
  std::vector<Engine::DateTime> clock = MatchClock();
  if (clock.empty() || !entity_) return false;
  const Engine::DateTime now = TimeUtils::UtcNow();
  const Engine::DateTime t0 = clock[0];
  const std::int64_t refresh = entity_->RefreshTime;
  // Steps are counted from the match start, not from the last look. With a RefreshTime of 10, a
  // last look at minute 12 and a call at minute 25, lastSteps is 1 and steps is 2. The next call
  // at minute 29 finds 2 on both sides and moves nobody.
  const std::int64_t lastSteps = clock.size() == 1 ? 0 : DivOrZero(WholeMinutes(clock[1] - t0), refresh);
  const std::int64_t steps = DivOrZero(WholeMinutes(now - t0), refresh);

  // However many steps have passed, each robot gets one draw here, not one per step; the number of
  // steps only affects the chance.
  if (steps > lastSteps) {
    // A stored clock holding just the start gains its second date here.
    clock.resize(2);
    clock[1] = now;
    Record().LimitedActivityMatchTimeMap().Set(GetActivityId(), clock);
    const Engine::DateTime stepTime = t0.AddMinutes(static_cast<double>(refresh * steps));

    const bool ranking = entity_->CompleteCount <= 0;
    // In a ranking match this becomes the player's score; in a race it stays 0.
    float leader = 0.0f;
    float chance = 1.0f;
    if (ranking) {
      auto player = std::find_if(entrants.begin(), entrants.end(), [](const Player& p) { return p.IsPlayer(); });
      leader = player == entrants.end() ? 0.0f : static_cast<float>(player->Score);
      // With a stay chance of about 0.4, one step passed gives a chance of about 0.6 and two give
      // about 0.84. After the warm-up, and in a race, the chance stays 1.
      if ((now - t0).TotalHours() < RankingWarmUpHours) {
        chance = 1.0f - std::pow(RankingStayChance, static_cast<float>(steps - lastSteps));
      }
    }

    std::int32_t maxHigh = 0;
    // The number of steps in the whole match, which is then divided among the limits. A MatchTime
    // of 60 with a RefreshTime of 5 makes 12 steps; three limits get 4 each. Steps 1 to 3 give
    // phase -1 and no movement, 4 to 7 phase 0, 8 to 11 phase 1, and step 12 phase 2.
    const std::int64_t stepsPerPhaseTotal = DivOrZero(entity_->MatchTime, refresh);
    for (Player& robot : entrants) {
      if (robot.IsPlayer() || !robot.Value) continue;
      const auto& limits = robot.Value->Limits;
      const auto phases = static_cast<std::int64_t>(limits.size());
      if (phases == 0) continue;
      const std::int64_t phase = DivOrZero(steps, DivOrZero(stepsPerPhaseTotal, phases)) - 1;
      if (phase < 0) continue;
      // Rounding, or a look after the match's end, can run past the last limit: 10 steps over 4
      // limits make 2 per phase, so step 10 gives phase 4, which is cut to 3.
      const auto& limit = limits[static_cast<std::size_t>(std::min(phase, phases - 1))];
      if (limit.size() != 2) continue;
      const std::int32_t low = limit[0];
      const std::int32_t high = limit[1];
      // Taken before the skips below, so robots already at their cap still count towards the
      // highest one.
      maxHigh = std::max(maxHigh, high);
      if (high < low || robot.Score >= high) continue;
      if (!RandomUtils::Chance(chance)) continue;
      // The lower bound is never below the current score, so a robot does not fall back: at 12
      // with limits 10 and 20 it draws from 12 to 20.
      robot.Score = RandomUtils::RangeInclusive(std::max(robot.Score, low), high);
      // A draw that repeats the old score keeps the old time, and with it the robot's place in a
      // tie. A real rise is dated to the step boundary, minute 20 in a look at minute 25 with a
      // RefreshTime of 10.
      if (robot.Score > robot.ShownScore) robot.ScoreTime = stepTime;
    }

    // A leading player is shadowed: each robot may jump to about its share of the lead.
    if (static_cast<float>(maxHigh) * GameConstants::RaceCatchRateShare < leader) {
      for (Player& robot : entrants) {
        if (robot.IsPlayer() || !robot.Value) continue;
        if (!RandomUtils::Chance(chance)) continue;
        const float pct = robot.Value->CatchPct;
        const float r = RandomUtils::RangeFloat(pct - GameConstants::RaceCatchRateSpread, pct + GameConstants::RaceCatchRateSpread);
        // Cut to a whole score: a share of 0.9 of a lead of 57 is 51.3 and gives 51. It only lifts
        // robots that stand below it.
        const auto target = static_cast<std::int32_t>(std::trunc(r * leader));
        if (robot.Score < target) robot.Score = target;
      }
    }
  }

  bool changed = false;
  // Two versions leave this method: the record gets the copy with ShownScore caught up, while the
  // caller's list keeps the old ShownScore to animate from. The player is included, so points from
  // AddScore count as a change even if no robot moved.
  std::vector<Player> committed = entrants;
  for (Player& p : committed) {
    changed |= p.ShownScore < p.Score;
    p.ShownScore = p.Score;
  }
  if (!changed) return false;
  SaveEntrants(committed);
  return true;
}

std::optional<ItemTable> LimitedActivityManager::FinishMatch(std::int32_t& rank) {
  rank = NoRank;
  std::vector<Player> entrants = LoadEntrants();
  // Settled once: a second call finds no match. A running match pays only once its race
  // target is met; a ranking match waits for its end.
  if (entrants.empty() && MatchClock().empty()) return std::nullopt;
  if (IsMatchRunning() && !TargetMet(entrants)) return std::nullopt;

  // With score and time both equal, the stable sort keeps the stored order, in which StartMatch
  // puts the player first.
  std::stable_sort(entrants.begin(), entrants.end(), [](const Player& a, const Player& b) {
    if (a.Score != b.Score) return a.Score > b.Score;
    return a.ScoreTime < b.ScoreTime;
  });
  std::int64_t loot = 0;
  auto player = std::find_if(entrants.begin(), entrants.end(), [](const Player& p) { return p.IsPlayer(); });
  if (player != entrants.end()) {
    rank = static_cast<std::int32_t>(player - entrants.begin());
    // The rank handed out is 0-based and the table's is 1-based: a player in third place gets rank
    // 2 and the loot of row 3.
    auto reward = rankRewards_.find(rank + 1);
    if (reward != rankRewards_.end()) loot = reward->second;
  }
  // Both entries go before the loot is granted, even when the rank has no loot, so a second call
  // finds nothing to settle. The badge is refreshed after the removal; before it, IsMatchOver
  // could still keep it lit.
  Record().LimitedActivityPlayerMap().Remove(GetActivityId());
  Record().LimitedActivityMatchTimeMap().Remove(GetActivityId());
  RefreshRedPoint();
  Record().Persist(false);
  if (loot <= 0) return std::nullopt;
  return LootManager::Instance()->GrantLoot(loot, 0.0f);
}

// Each entrant takes five numbers: info id, head id, the player's score or a robot's value id,
// shown score, and score time in ticks. Order gives the slot.
std::vector<LimitedActivityManager::Player> LimitedActivityManager::LoadEntrants() const {
  std::vector<Player> entrants;
  const auto* stored = Record().LimitedActivityPlayerMap().Find(GetActivityId());
  if (!stored) return entrants;
  // An incomplete group at the end is ignored: 12 stored numbers yield two entrants.
  for (std::size_t k = 0; (k + 1) * LongsPerEntrant <= stored->size(); ++k) {
    const std::int64_t* e = stored->data() + k * LongsPerEntrant;
    Player p;
    p.Slot = static_cast<std::int32_t>(k);
    p.ShownScore = IntUtils::SaturateToInt32(e[3]);
    // The clamp keeps a stored number outside the calendar from reaching the DateTime constructor.
    p.ScoreTime = Engine::DateTime(std::clamp<std::int64_t>(e[4], 0, Engine::DateTime::MaxTicks), Engine::DateTimeKind::Utc);
    if (e[0] <= 0) {
      p.InfoId = -1;
      p.HeadId = -1;
      p.ValueId = -1;
      p.Score = IntUtils::SaturateToInt32(e[2]);
    } else {
      // A robot whose rows left the tables keeps its place and score but no longer moves.
      p.InfoId = e[0];
      p.Info = infoRows_.Find(e[0]);
      p.HeadId = e[1];
      p.ValueId = e[2];
      p.Value = valueRows_.Find(e[2]);
      // A robot has no stored score of its own, so it resumes from the shown one.
      p.Score = p.ShownScore;
    }
    entrants.push_back(p);
  }
  return entrants;
}

void LimitedActivityManager::SaveEntrants(const std::vector<Player>& entrants) const {
  Record().LimitedActivityPlayerMap().Set(GetActivityId(), EncodeEntrants(entrants));
  Record().Persist(false);
}

std::vector<std::int64_t> LimitedActivityManager::EncodeEntrants(const std::vector<Player>& entrants) {
  std::vector<std::int64_t> stored;
  stored.reserve(entrants.size() * LongsPerEntrant);
  for (const Player& p : entrants) {
    if (p.IsPlayer()) {
      stored.insert(stored.end(), {-1, p.HeadId, p.Score, p.ShownScore, p.ScoreTime.Ticks()});
    } else {
      // Only ShownScore is written for a robot, so a new Score must be copied into ShownScore
      // before saving or the move is lost. SimulateRobots does this in its committed copy.
      stored.insert(stored.end(), {p.InfoId, p.HeadId, p.ValueId, p.ShownScore, p.ScoreTime.Ticks()});
    }
  }
  return stored;
}
