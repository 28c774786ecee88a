#pragma once
#include <cstdint>

// The kinds of shop packages (a package row's Type) and the rules that may offer one on their
// own (its AutoShowType list).
enum class PackageType : std::int32_t {
  Normal = 1,
  HeroLevelUp = 2,
  HeroUnlock = 3,
  HeroUnlockLimited = 4,
};

enum class PackageAutoShowType : std::int32_t {
  LoseGame = 1,
  DailyFirst = 2,
  DailyLoseGame = 3,
  NoPaidQuitGame = 4,
  AfterIntAd = 5,
  Chapter3 = 13,
};
