#pragma once
#include <cstdint>

// The badges of the red-point tree. A top-level badge has one digit; its children are
// 100 x parent + n. There is no 3; the limited activities are 900 + their activity id.
enum class RedPointType : std::int32_t {
  None = 0,
  Shop = 1,
  ShopBox = 101,
  ShopDiamond = 102,
  ShopGold = 103,
  Equip = 2,
  EquipLevelUp = 201,
  EquipMerge = 202,
  EquipEnable = 203,
  Hero = 4,
  HeroLevelUp = 401,
  HeroUnlock = 402,
  Talent = 5,
  TalentBuy = 501,
  Package = 6,
  Blessing = 7,
  BlessingRv = 701,
  BattlePass = 8,
  BattlePassTask = 801,
  BattlePassReward = 802,
  Activity = 9,
  ActivityOpening = 901,
  ActivityRoad = 902,
  ActivityLimitedChapter = 903,
  ActivityLimitedGemTotal = 904,
  ActivityLimitedBallTotal = 905,
};
