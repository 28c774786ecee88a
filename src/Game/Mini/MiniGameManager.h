#pragma once
// The cache of the mini-game table and the tower's floor table, read when the manager wakes.
// Lookups answer null for an id without a row; a pointer stays valid while the manager lives.
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Entities/MiniGameBaseEntities.h"
#include "Entities/MiniGameClimbFloorEntities.h"
#include "Framework/Common/SingletonComponent.h"

class MiniGameManager : public SingletonComponent<MiniGameManager> {
 public:
  // One entry per id of a tower's Stages, bottom floor first; null where the id has no row.
  using FloorList = std::vector<const MiniGameClimbFloorEntity*>;

  std::map<std::int64_t, MiniGameBaseEntity> baseEntities;
  std::map<std::int64_t, MiniGameClimbFloorEntity> climbFloors;

  const MiniGameBaseEntity* GetBaseEntity(std::int64_t id) const;
  // None unless the entity is a tower (Type 2); else the floor rows of its Stages in order.
  std::optional<FloorList> GetClimbFloors(const MiniGameBaseEntity* entity) const;

  // Reads both tables again (the tables load once per process; tests that swap them).
  void Reload();

 protected:
  void Awake() override;
};
