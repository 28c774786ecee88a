#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Entities/LimitedActivityEntities.h"
#include "Entities/LimitedActivityRankRewardEntities.h"
#include "Entities/LimitedActivityRobotInfoEntities.h"
#include "Entities/LimitedActivityRobotValueEntities.h"
#include "Main/GameManager/ItemTable.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"
#include "Runtime/OrderedMap.h"

// A limited race (activities 3, 4 and 5: chapters won, gems or balls collected): inside the
// activity's window the player enters a timed match against simulated opponents (robots). The
// player's score comes from real play (AddScore); the robots' scores are simulated from the
// tables whenever the match popup looks (SimulateRobots), in steps of RefreshTime minutes. A
// match is a race to CompleteCount, or a ranking by score when that is 0 or less; it is
// settled by rank (FinishMatch) once it is over or the race target is met, exactly once.
//
// No match -> running -> over, waiting to be settled -> no match. Running or waiting, the
// activity is open. The match lives in the record (LimitedActivityMatchTimeMap/PlayerMap).
class LimitedActivityManager : public SubActivityManager {
 public:
  // One entrant; the player has InfoId 0 or less (stored -1) and no Info or Value row.
  struct Player {
    std::int32_t Slot = 0;
    std::int64_t InfoId = -1;
    const LimitedActivityRobotInfoEntity* Info = nullptr;
    std::int64_t HeadId = -1;
    std::int64_t ValueId = -1;
    const LimitedActivityRobotValueEntity* Value = nullptr;
    std::int32_t Score = 0;
    // The score as of the last committed simulation: the popup animates from here to Score.
    std::int32_t ShownScore = 0;
    // When the score last rose; ties in the ranking go to the earlier time.
    Engine::DateTime ScoreTime;

    bool IsPlayer() const { return InfoId <= 0; }
  };

  static constexpr std::size_t LongsPerEntrant = 5;
  // The rank reported when the player has no placing.
  static constexpr std::int32_t NoRank = 6;

  // The tables are read first: the version check inside asks for the match's end.
  void Init(const ActivityConfigEntity& config) override;
  // The running match's end; the zero date with no match running.
  Engine::DateTime GetEndTime() const override;
  bool IsOpen() const override;
  // Badge 900 + id: the match is over, or the race target is met.
  void RefreshRedPoint() override;

  bool IsMatchRunning(Engine::DateTime* start = nullptr) const;
  bool IsMatchOver() const;
  // Starts a match when the window is open, no match runs or waits, and a whole match fits
  // into the window.
  bool TryStartMatch();
  void StartMatch();
  // The player's score after adding, or -1 with no match. Nothing is added once the match has
  // ended or the race target is reached.
  std::int32_t AddScore(std::int32_t amount);
  // Moves the robots by every step passed since the last call and commits the shown scores.
  // The entrants handed out keep the previous ShownScore. True when a score changed.
  bool SimulateRobots(std::vector<Player>& entrants);
  // Settles the match: the rank's loot (none without one), rank 0-based (NoRank without a
  // placing). Refused, with nothing changed, while the match runs and the target is not met.
  std::optional<ItemTable> FinishMatch(std::int32_t& rank);

  std::vector<Player> LoadEntrants() const;
  void SaveEntrants(const std::vector<Player>& entrants) const;
  static std::vector<std::int64_t> EncodeEntrants(const std::vector<Player>& entrants);

  // Null when the table has no row for this activity (the race is inert).
  const LimitedActivityEntity* GetEntity() const { return entity_ ? &*entity_ : nullptr; }
  const std::map<std::int32_t, std::int64_t>& GetRankRewards() const { return rankRewards_; }

 private:
  std::vector<Engine::DateTime> MatchClock() const;
  std::int32_t InitialScore() const;
  bool TargetMet(const std::vector<Player>& entrants) const;

  std::optional<LimitedActivityEntity> entity_;
  Engine::OrderedMap<std::int64_t, LimitedActivityRobotValueEntity> valueRows_;
  Engine::OrderedMap<std::int64_t, LimitedActivityRobotInfoEntity> infoRows_;
  std::map<std::int32_t, std::int64_t> rankRewards_;
};
