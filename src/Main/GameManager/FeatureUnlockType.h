#pragma once
#include <cstdint>

// The kinds of rule a feature's unlock row lists; the values are those of the table.
enum class FeatureUnlockType : std::int32_t {
  HaveEquip = 1,
  ReachLevel = 2,
  PassChapter = 3,
  LoseGame = 4,
};
