/*
 * Supplies the event names as compile-time C strings, in two shapes. Names with "{0}" are formats
 * for LogEventManager::LogEventFormat, which puts the number in: "LVL_{0}" with 12 is sent as
 * "LVL_12". The others are complete and go to LogEvent or LogEventWithParams. Passing a format to
 * those two would send the braces as part of the name.
 */
#pragma once
#include "Framework/Managers/EventParam.h"

// The names of the analytics events; "{0}" is filled with one integer (LogEventFormat).
struct EventName {
  static constexpr const char* InterSum = "inter_sum_{0}";
  static constexpr const char* RvSum = "rv_sum_{0}";
  static constexpr const char* Iaa = "iaa_{0}";
  static constexpr const char* InterSumTopOn = "inter_sum_topon_{0}";
  static constexpr const char* RvSumTopOn = "rv_sum_topon_{0}";
  static constexpr const char* IaaTopOn = "iaa_topon_{0}";
  // Has no "{0}", unlike the names above it: LogEventFormat would send it unchanged and the number
  // would be lost.
  static constexpr const char* IaaRevenueTopOn = "iaa_revenue_topon";
  // The first network's revenue event, named as its revenue key.
  static constexpr const char* AdRevenue = EventParam::AdRevenue;
  // The shown-ad names come in pairs, one plain and one ending in "_topon", for each of the three
  // ad kinds. A new kind needs both to keep the pairs complete.
  static constexpr const char* ShowAdInt = "show_ad_int";
  static constexpr const char* ShowAdIntTopOn = "show_ad_int_topon";
  static constexpr const char* ShowAdRv = "show_ad_rv";
  static constexpr const char* ShowAdRvTopOn = "show_ad_rv_topon";
  static constexpr const char* ShowAdBanner = "show_ad_banner";
  static constexpr const char* ShowAdBannerTopOn = "show_ad_banner_topon";
  static constexpr const char* GuideInit = "guide_init_{0}";
  static constexpr const char* GuideHero = "guide_hero_{0}";
  static constexpr const char* GuideEquip = "guide_equip_{0}";
  static constexpr const char* GuideTalent = "guide_talent_{0}";
  static constexpr const char* GuideRvBuff = "guide_rvbuff_{0}";
  static constexpr const char* StageStart = "stage_start";
  static constexpr const char* StageLose = "stage_lose";
  static constexpr const char* StageWin = "stage_win";
  static constexpr const char* StageAchieve = "stage_acheive_{0}";
  static constexpr const char* WaveWin = "wave_win";
  static constexpr const char* StageFirstWin = "stage_first_win";
  static constexpr const char* HeroActive = "hero_active";
  static constexpr const char* HeroLevelUp = "hero_levelup";
  static constexpr const char* MiniGameLose = "minigame_lose";
  static constexpr const char* MiniGameWin = "minigame_win";
  static constexpr const char* MiniGameAds = "minigame_ads";
  static constexpr const char* VerifiedRewardUser = "verified_reward_user";
  static constexpr const char* Lvl = "LVL_{0}";
  static constexpr const char* LevelAchieved = "Level_Achieved_{0}";
};
