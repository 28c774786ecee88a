#pragma once
// An enemy or the boss of a tower room: its strength is its Value. The skeleton of enemyId is
// loaded under spineTrs when the tower is built; enemy is null until it arrives (or when it
// could not be loaded, when the element plays its sequences without a body).
#include <cstdint>

#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Game/Mini/MiniGame3RoomElement.h"
#include "Game/Rpg/EnemyTrans.h"

class MiniGame3Enemy : public Engine::Script<MiniGame3Enemy, MiniGame3RoomElement> {
 public:
  MiniGame3Enemy() = default;
  MiniGame3Enemy(const MiniGame3Enemy&) = default;

  Engine::Ref<Engine::Transform> spineTrs;
  std::int64_t enemyId = 0;
  Engine::Ref<EnemyTrans> enemy;
};
