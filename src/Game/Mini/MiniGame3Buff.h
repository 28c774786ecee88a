#pragma once
// An arithmetic element of a tower room: the hero's number is added to, multiplied, reduced or
// divided by its value. The text is the operation's sign followed by the value.
#include <string>

#include "Game/Mini/MiniGame3ElementType.h"
#include "Game/Mini/MiniGame3RoomElement.h"

class MiniGame3Buff : public Engine::Script<MiniGame3Buff, MiniGame3RoomElement> {
 public:
  MiniGame3Buff() = default;
  MiniGame3Buff(const MiniGame3Buff&) = default;

  MiniGame3ElementType Type = MiniGame3ElementType::Add;

  void Setup(float value, MiniGame3ElementType type);
  // "+", "x", "-", "/" for the four operations; empty for any other type.
  static std::string SignText(MiniGame3ElementType type);
  // The hero's number h after this operation with value v.
  static float Apply(MiniGame3ElementType type, float h, float v);
};
