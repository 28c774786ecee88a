/*
 * Declares the package offers' columns as one macro list and hands the table's name to
 * ENTITY_TABLE. A C entry gives a type and a column name; an E entry, here Type and AutoShowType,
 * adds a third name. AutoShowType holds a list of integers, where Type holds one.
 */
#pragma once
#include "Framework/Excel/EntityDeclare.h"

// The "ShopPackage" table. One row per package offer.
// Columns in key order ("A" first).
#define ShopPackage_COLUMNS(C, E) \
  C(std::int64_t, Id) \
  C(std::string, TitleLanguage) \
  C(std::string, SubTitleLanguage) \
  C(std::int64_t, BackgroundId) \
  C(std::int64_t, BannerId) \
  C(std::int64_t, PurchaseId) \
  C(std::int64_t, LootId) \
  C(float, ShowRate) \
  E(std::int32_t, Type, PackageType) \
  C(std::int32_t, Attempts) \
  C(std::int32_t, IsLimit) \
  C(Engine::DateTime, StartTime) \
  C(float, DurationDay) \
  C(std::int32_t, IsCircle) \
  C(float, CirclePeriodDay) \
  C(std::int32_t, IsActivityList) \
  C(std::string, ActivityListImage) \
  C(std::int64_t, ActivityListAfterChapter) \
  C(std::int64_t, HeroId) \
  C(std::int32_t, AutoShowPriority) \
  E(std::vector<std::int32_t>, AutoShowType, PackageAutoShowType) \
  C(std::vector<std::int64_t>, AttemptShare) \
  C(std::vector<std::int64_t>, DisableWithOther)

ENTITY_TABLE(ShopPackage)
