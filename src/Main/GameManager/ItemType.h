#pragma once
#include <cstdint>

// What granting an item does to the record; an item row's Type. The values are stored in the
// tables, so they never change.
enum class ItemType : std::int32_t {
  Currency = 0,
  Item = 1,
  Loot = 2,
  Equipment = 3,
  EquipCurrency = 4,
  Key = 5,
  HeroShard = 6,
  RandomHeroShard = 7,
  HeroLevelUpMedal = 8,
  HeroUnlockCurrency = 9,
  NoAds = 10,
  SpeedUpUnlock = 11,
  BlessingFree = 12,
  HeroLevel7 = 13,
  HeroLevel1 = 14,
};
