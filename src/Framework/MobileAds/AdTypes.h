#pragma once

// The kinds every ad caller shares. The numbers are fixed: callers pass them across the game
// and rewarded units are looked up by theirs.

// Which network's adapter: Common is the first mediation network, Special the second.
enum class MediationType { None = 0, Common = 1, Special = 2 };

enum class AdType { None = 0, Banner = 1, Mrec = 2, Interstitial = 3, Rewarded = 4, AppOpen = 5, HalfInter = 6, FloatAd = 7 };

enum class ConsentSelection { NotRequired = 0, RequiredAll = 1 };

enum class AdNetworkSelection { AppLovinMax = 0 };

// Which extra rewarded unit plays; the adapter looks up the unit of the same number.
enum class RvUnitType { Buff = 1, Revive = 2, Reward = 3, Refresh = 4 };

// The placement a rewarded video is watched for, reported with its events and in analytics.
enum class RvLogType {
  InnerBuff = 1,
  Revive = 2,
  Blessing = 3,
  DoubleReward = 4,
  ShopGold = 5,
  ShopDiamond = 6,
  RefreshTask = 7,
  ShopBox = 8,
};
