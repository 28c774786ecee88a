#pragma once
// One icon of the claw board's special announcement: shown (grown, then shrunk away) when the
// special of its type is drawn.
#include <cstdint>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Image.h"

enum class PuzzleSpecialType : std::int32_t {
  Jackpot = 1,
  ExtraClaw = 2,
  Harvest = 3,
  ExtraBuff = 4,
  GemFeast = 5,
  BallFeast = 6,
};

class SpecialIcon : public Engine::Script<SpecialIcon> {
 public:
  PuzzleSpecialType type = PuzzleSpecialType::Jackpot;
  // An image of a sprite: the icons come from the board atlas.
  Engine::Ref<Engine::Image> icon;
};
