#pragma once
#include <cstdint>

// The tutorial step of the Battle feature, as stored in the record's tutorial map: the first
// run's guide moves through them in order, and NextGame means the guide is over.
enum class BattleTutorialStep : std::int32_t {
  Init = 1,
  StartGame = 2,
  Story = 3,
  Gem = 4,
  ClawStart = 5,
  ClawEnd = 6,
  Rogue = 7,
  NextGame = 8,
};
