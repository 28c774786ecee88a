#pragma once
// The tower's hero: its number is its Value. The skeleton of heroId is loaded under spineTrs
// when the tower is built; hero is null until it arrives (or when it could not be loaded).
#include <cstdint>

#include "Core/Ref.h"
#include "Core/Transform.h"
#include "Game/Mini/MiniGame3RoomElement.h"
#include "Game/Rpg/HeroTrans.h"

class MiniGame3Hero : public Engine::Script<MiniGame3Hero, MiniGame3RoomElement> {
 public:
  MiniGame3Hero() = default;
  MiniGame3Hero(const MiniGame3Hero&) = default;

  Engine::Ref<Engine::Transform> spineTrs;
  std::int64_t heroId = 0;
  Engine::Ref<HeroTrans> hero;
};
