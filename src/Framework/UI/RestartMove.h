#pragma once
// Moves its object from one local position to another over and over while enabled, jumping back
// to the start after each leg: a LoopMove that restarts where LoopMove turns back.
#include "Framework/UI/LoopMove.h"

class RestartMove : public Engine::Script<RestartMove, LoopMove> {
 public:
  RestartMove() = default;
  RestartMove(const RestartMove&) = default;

 protected:
  Engine::LoopType loopType() const override { return Engine::LoopType::Restart; }
};
