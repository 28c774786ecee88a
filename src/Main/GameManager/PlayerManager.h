#pragma once
#include <cstdint>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Common/SingletonComponent.h"
#include "Runtime/Event.h"

// The player record's face towards the game. PlayerData() is the one accessor of the live
// record for all code. The component itself answers the three start-of-life events of the
// record: a first launch (set up a new player), a stored data version other than the current
// one (migrate it step by step) and a downloaded cloud copy (replace the record). It must be
// present and enabled from start-up, before the first frame has passed.
class PlayerManager : public SingletonComponent<PlayerManager> {
 public:
  // The version of the record that this build writes.
  static constexpr std::int32_t CurrentDataVersion = 3;
  // The first engagement-milestone point of a new player.
  static constexpr std::int32_t FirstMilestonePoint = 5;

  PlayerManager() = default;
  PlayerManager(const PlayerManager& other);
  ~PlayerManager() override;

  static GameDataProxy& PlayerData();

  void InitNewPlayer();
  void MigrateData(std::int32_t version);
  void ApplyCloudData();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t firstLaunchToken_ = 0;
  std::uint64_t versionToken_ = 0;
  std::uint64_t cloudToken_ = 0;
  bool subscribed_ = false;
};
