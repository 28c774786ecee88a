/*
 * Copies the rows of two tables into maps keyed by id and answers lookups with pointers into those
 * copies.
 */
#include "Game/Mini/MiniGameManager.h"

#include "Game/Mini/MiniGameType.h"

void MiniGameManager::Awake() { Reload(); }

void MiniGameManager::Reload() {
  // Lookups hand out pointers into these maps, so a reload ends the life of each pointer fetched
  // before it.
  baseEntities.clear();
  climbFloors.clear();
  // A repeated id keeps its first row, as a lookup of the table by id would.
  if (const auto* table = MiniGameBaseEntities::Instance()) {
    for (const auto& row : table->Data) baseEntities.try_emplace(row.Id, row);
  }
  if (const auto* table = MiniGameClimbFloorEntities::Instance()) {
    for (const auto& row : table->Data) climbFloors.try_emplace(row.Id, row);
  }
}

const MiniGameBaseEntity* MiniGameManager::GetBaseEntity(std::int64_t id) const {
  const auto it = baseEntities.find(id);
  return it == baseEntities.end() ? nullptr : &it->second;
}

std::optional<MiniGameManager::FloorList> MiniGameManager::GetClimbFloors(const MiniGameBaseEntity* entity) const {
  if (entity == nullptr || entity->Type != static_cast<std::int32_t>(MiniGameType::MiniGame3)) return std::nullopt;
  FloorList list;
  list.reserve(entity->Stages.size());
  for (const std::int64_t id : entity->Stages) {
    const auto it = climbFloors.find(id);
    // The null keeps the slot: Stages {5, 9} without a row 9 gives {row 5, null}, which
    // MiniGamePanel::IsPlayable then refuses.
    list.push_back(it == climbFloors.end() ? nullptr : &it->second);
  }
  return list;
}
