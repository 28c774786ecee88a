#pragma once
#include "Entities/EnemyEntities.h"
#include "Game/Rpg/CharacterData.h"

// An enemy's numbers: its table row, never changed by buffs. An enemy never blocks.
class EnemyData : public CharacterData {
 public:
  void LoadFromEntity(const EnemyEntity& row);
};
