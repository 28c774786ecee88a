#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Common/BaseConstants.h"

// Game constants. Build-specific values (the ad account, the reward-match lists) come from
// BuildSettings; the lists are built once, on first use.
class GameConstants : public BaseConstants {
 public:
  GameConstants() = default;

  // Sprite atlas addresses.
  static inline const std::string MainAtlas = "Assets/GameAssets/SpriteAtlas/Main/Main.spriteatlasv2";
  static inline const std::string IconAtlas = "Assets/GameAssets/SpriteAtlas/Main/Icon.spriteatlasv2";
  static inline const std::string ShopAtlas = "Assets/GameAssets/SpriteAtlas/Main/Menu/Shop.spriteatlasv2";
  static inline const std::string BuffAtlas = "Assets/GameAssets/SpriteAtlas/Main/Menu/Buff.spriteatlasv2";
  static inline const std::string HeroAtlas = "Assets/GameAssets/SpriteAtlas/Main/Menu/Hero.spriteatlasv2";
  static inline const std::string EquipAtlas = "Assets/GameAssets/SpriteAtlas/Main/Menu/Equip.spriteatlasv2";
  static inline const std::string TalentAtlas = "Assets/GameAssets/SpriteAtlas/Main/Menu/Talent.spriteatlasv2";

  // The TopOn ad account. A blank placement id turns its format off; the interstitial one is blank.
  static const std::string& TopOnAppId();
  static const std::string& TopOnAppKey();
  static const std::string& TopOnBannerPlacement();
  static const std::string& TopOnFloatBannerPlacement();
  static const std::string& TopOnInterstitialPlacement();
  static const std::string& TopOnHalfInterstitialPlacement();

  // Screen layout of the ad service's banner placement.
  static constexpr float ReferenceWidth = 1920.0f;
  static constexpr float ReferenceHeight = 1080.0f;
  static constexpr float BannerBandHeight = 943.0f;

  // Media sources whose installs are ad-free: none in this build.
  static const std::vector<std::string>& AdFreeMediaSources();
  // Game speeds, indexed by the speed setting.
  static const std::vector<float>& GameSpeeds();
  // Reward-match sources: 19 texts matched by the install's Pid, one by its Sub2.
  static const std::vector<std::string>& RewardMatchPidSources();
  static const std::vector<std::string>& RewardMatchSub2Sources();
  enum class RewardMatchSource { None = 0, Pid = 1, Sub2 = 2 };

  // Numbers of the game whose use is fixed.
  static constexpr std::int64_t NewPlayerLootId = 1024;
  // The chapter a new player starts at.
  static constexpr std::int64_t FirstChapterId = 1;
  static constexpr std::int32_t BattlePassDailyBoxLootId = 1018;
  static constexpr std::int64_t KeyChestLootId = 1021;
  static constexpr std::int64_t EpicKeyChestLootId = 1022;
  static constexpr std::int64_t SpecialKeyChestLootId = 1023;
  static constexpr std::int64_t EquipExtraLootIdA = 108;
  static constexpr std::int64_t EquipExtraLootIdB = 109;
  static constexpr std::int32_t NicknameChangePrice = 200;
  static constexpr std::int32_t BlessingDurationSeconds = 1200;
  static inline const std::string PlayerDefaultNameTag = "playerdefaultname";

  static constexpr float MinDamageShare = 0.05f;
  static constexpr float UnaffordableBuffChance = 0.3f;
  static constexpr float ConnectivityCheckInterval = 30.0f;
  static constexpr float AppOpenAdAbsenceSeconds = 120.0f;
  static constexpr float ShopDiscountBase = 0.1f;
  static constexpr float ShopDiscountStep = 0.1f;
  static constexpr float RaceCatchRateShare = 0.9f;
  static constexpr float RaceCatchRateSpread = 0.025f;

  // Further numbers, in declaration order; the code that uses one names its role there.
  static constexpr std::int32_t Misc01 = 3;
  static constexpr std::int32_t Misc02 = 5;
  static constexpr std::int32_t Misc03 = 5;
  static constexpr std::int32_t Misc04 = 3;
  static constexpr std::int32_t Misc05 = 2;
  static constexpr std::int32_t Misc06 = 1;
  static constexpr std::int32_t Misc07 = 8;
  static constexpr std::int32_t Misc08 = 15;
  static constexpr std::int64_t Misc09 = 5;
  static constexpr std::int64_t Misc10 = 4;
  static constexpr std::int64_t Misc11 = 3;
  static constexpr std::int32_t Misc12 = 20;
  static constexpr std::int32_t Misc13 = 4;
  static constexpr std::int32_t Misc14 = 1;
  static constexpr std::int32_t Misc15 = 2;
  static constexpr std::int32_t Misc16 = 4;
  static constexpr std::int32_t Misc17 = 4;
  static constexpr std::int32_t Misc18 = 2;
  static constexpr std::int32_t Misc19 = 3;
  static constexpr std::int32_t Misc20 = 2;
  static constexpr std::int32_t Misc21 = 3;
  static constexpr std::int32_t Misc22 = 1;
  static constexpr std::int32_t Misc23 = 1;
  static constexpr std::int32_t Misc24 = 2;
  static constexpr std::int32_t Misc25 = 2;
  static constexpr std::int32_t Misc26 = 2;
  static constexpr std::int32_t Misc27 = 1;
  static constexpr std::int32_t Misc28 = 2;
  static constexpr std::int32_t Misc29 = 14;
  static constexpr std::int32_t Misc30 = 1;
  static constexpr std::int32_t Misc31 = 3;
  static constexpr std::int32_t Misc32 = 6;
  static constexpr float Misc33 = 0.6f;
  static constexpr std::int32_t Misc34 = 10;
};
