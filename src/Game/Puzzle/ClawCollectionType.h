#pragma once
#include <cstdint>
#include <map>

// What a claw board item pays (ClawCollection::Type), and a catch counted by it. Kept apart from
// the item component so the run driver's payout can name it without the physics headers.
enum class ClawCollectionType : std::int32_t {
  Ball = 0,
  Gem1 = 1,
  Gem2 = 2,
  Gem3 = 3,
  Special = 4,
};

// Items counted by type, in type order (so a payout adds its currencies in a fixed order).
using ClawCatchCounts = std::map<ClawCollectionType, std::int32_t>;
