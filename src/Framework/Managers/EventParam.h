#pragma once
#include <array>
#include <cstdint>
#include <string>

// The parameter keys of the analytics events and their fixed tables: the revenue thresholds of
// the ad-revenue events, the milestone chapters of the level events, the labels of the ad
// formats and the printing of revenue values.
struct EventParam {
  static constexpr const char* Type = "type";
  static constexpr const char* MainLevel = "mainlevel";
  static constexpr const char* Name = "name";
  static constexpr const char* Source = "source";
  static constexpr const char* FailReason = "fail_reason";
  static constexpr const char* Level = "level";
  static constexpr const char* Wave = "wave";
  static constexpr const char* IsFirst = "is_first";
  static constexpr const char* IsEdgeOut = "is_edge_out";
  static constexpr const char* HeroId = "hero_id";
  static constexpr const char* MiniGameId = "minigame_id";
  static constexpr const char* AdNum = "adnum";
  // The keys of the ad events: the revenue events and the rewarded-shown event.
  static constexpr const char* AdRevenue = "ad_revenue";
  static constexpr const char* Currency = "currency";
  static constexpr const char* AdType = "ad_type";
  static constexpr const char* AdMediation = "ad_mediation";
  static constexpr const char* Placement = "placement";

  // Their meaning lies with the events of the run that use them.
  static constexpr std::int32_t First = 15;
  static constexpr std::int32_t Second = 20;
  static constexpr std::int32_t Third = 10;

  // Ad revenue in cents at which the revenue events fire.
  static constexpr std::array<std::int32_t, 10> RevenueThresholds = {10, 20, 30, 50, 70, 100, 150, 200, 250, 300};
  // 1 to 10, 15, 20, 25, 30, then 40 to 400 in steps of 10: 51 chapters, ascending.
  static const std::array<std::int32_t, 51>& LevelMilestones();
  // In the milestone list, or a multiple of 10.
  static bool IsLevelMilestone(std::int64_t chapter);

  // The label of an ad format by its number (Banner 1 ... FloatAd 7); a half-interstitial (6)
  // carries the interstitial's label; other numbers give an empty text.
  static std::string AdTypeLabel(std::int32_t adType);

  // Revenue printed as the fixed prefix and up to 28 decimals (no trailing zeros), in the
  // invariant form (a '.' separator), to the precision of a double.
  static constexpr const char* RevenueFormatPrefix = "0.";
  static constexpr int RevenueDecimals = 28;
  static std::string FormatDouble(double value);
  // A decimal number kept exactly as its digits and scale (value = units x 10^-scale, scale 0
  // to RevenueDecimals), printed in the same form, every digit exact; throws
  // std::invalid_argument for a scale out of that range.
  static std::string FormatDecimal(std::int64_t units, std::int32_t scale);
};
