#pragma once
// One item of the claw board (a ball, a gem or the special item), on each item template and on
// each copy the board spawns. While it lies on the board its body is dynamic and its collider
// on; the claw's catch and the flight to the counter make the body kinematic and switch the
// collider off (the board does both; the item only holds the wiring).
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Game/Puzzle/ClawCollectionType.h"

namespace Engine {
class Rigidbody2D;
class Collider2D;
}  // namespace Engine

class ClawCollection : public Engine::Script<ClawCollection> {
 public:
  using Type = ClawCollectionType;

  Engine::Ref<Engine::Rigidbody2D> rb;
  Engine::Ref<Engine::Collider2D> col;
  Type type = Type::Ball;
};
