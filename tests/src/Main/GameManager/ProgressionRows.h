/*
 * Builds table rows and whole tables in memory, so tests can feed managers small data sets of
 * their own. Row builders start from a default row and fill the columns passed in, leaving other
 * columns at the row type's defaults; table builders wrap a list of rows in the order given.
 * Nothing is validated: repeated ids, missing references and lists of unequal length go through as
 * written, which lets a test set up faulty tables too.
 */
#pragma once
// Small builders of configuration rows for synthetic tables, so a test states only the columns
// its rule reads.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Entities/EnemyEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/HeroLevelEntities.h"
#include "Entities/InvitationCodeEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/LootEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Entities/RpgChapterWaveEntities.h"
#include "Main/GameManager/ItemType.h"

namespace ProgressionRows {

using Entries = std::vector<std::vector<std::int64_t>>;

// The type column is a plain integer, hence the cast. A relatedId of 0 is what items get when a
// test does not state one.
inline ItemEntity Item(std::int64_t id, ItemType type, std::int64_t relatedId = 0) {
  ItemEntity row;
  row.Id = id;
  row.Type = static_cast<std::int32_t>(type);
  row.RelatedID = relatedId;
  return row;
}

inline ItemEntities Items(std::initializer_list<ItemEntity> rows) {
  ItemEntities table;
  table.Data = rows;
  return table;
}

// The currencies every loot test needs: diamonds, gold, experience, pass experience.
inline std::vector<ItemEntity> Currencies() {
  return {Item(1, ItemType::Currency), Item(2, ItemType::Currency), Item(3, ItemType::Currency),
          Item(4, ItemType::Currency)};
}

// One random group of a loot row: its candidate entries and the probability stored beside them.
struct Group {
  Entries entries;  // [item, count, weight]
  float probability = 0.0f;
};

// Groups go into the numbered columns by position: with two groups, RandomLoot1 and RandomLoot2
// are filled along with RandomProb1 and RandomProb2, and the remaining three pairs keep their
// defaults. A sixth group would be dropped silently, since the row has five pairs.
inline LootEntity Loot(std::int64_t id, std::int32_t goldMultis, Entries basic, std::vector<Group> groups = {},
                       std::int32_t lootType = 0) {
  LootEntity row;
  row.Id = id;
  row.GoldMultis = goldMultis;
  row.LootType = lootType;
  row.BasicLoot = std::move(basic);
  // The two pointer arrays run in parallel, so position i must name the same column number in
  // both; otherwise a group would get another group's probability.
  Entries* lists[] = {&row.RandomLoot1, &row.RandomLoot2, &row.RandomLoot3, &row.RandomLoot4, &row.RandomLoot5};
  float* probabilities[] = {&row.RandomProb1, &row.RandomProb2, &row.RandomProb3, &row.RandomProb4, &row.RandomProb5};
  for (std::size_t i = 0; i < groups.size() && i < 5; ++i) {
    *lists[i] = groups[i].entries;
    *probabilities[i] = groups[i].probability;
  }
  return row;
}

inline LootEntities Loots(std::initializer_list<LootEntity> rows) {
  LootEntities table;
  table.Data = rows;
  return table;
}

inline InvitationCodeEntities Codes(std::initializer_list<InvitationCodeEntity> rows) {
  InvitationCodeEntities table;
  table.Data = rows;
  return table;
}

inline InvitationCodeEntity Code(std::int64_t id, const char* text, std::int64_t lootId) {
  InvitationCodeEntity row;
  row.Id = id;
  row.Code = text;
  row.LootId = lootId;
  return row;
}

inline HeroEntity Hero(std::int64_t id, std::int32_t currencyCost, std::int32_t buyCost) {
  HeroEntity row;
  row.Id = id;
  row.CurrencyCost = currencyCost;
  row.BuyCost = buyCost;
  return row;
}

// Id holds the hero and Sid the level, so the rows of one hero share an Id and differ in Sid.
inline HeroLevelEntity HeroLevel(std::int64_t hero, std::int64_t level, std::int32_t shardCost, std::int32_t medalCost) {
  HeroLevelEntity row;
  row.Id = hero;
  row.Sid = level;
  row.ShardCost = shardCost;
  row.MedalCost = medalCost;
  return row;
}

// With the defaults a chapter has no boxes and no waves. boxNeed and boxLoot are separate lists,
// so a caller that uses boxes has to keep their positions matched.
inline RpgChapterEntity Chapter(std::int64_t id, float goldCoefficient, std::vector<std::int32_t> boxNeed = {},
                                std::vector<std::int64_t> boxLoot = {}, std::vector<std::int64_t> waves = {}) {
  RpgChapterEntity row;
  row.Id = id;
  row.GoldCoefficient = goldCoefficient;
  row.BoxNeed = std::move(boxNeed);
  row.BoxLoot = std::move(boxLoot);
  row.Waves = std::move(waves);
  return row;
}

// Enemies are passed as raw number lists whose columns are not checked here.
inline RpgChapterWaveEntity Wave(std::int64_t id, Entries enemies, std::int64_t loot = 0) {
  RpgChapterWaveEntity row;
  row.Id = id;
  row.Enemies = std::move(enemies);
  row.Loot = loot;
  return row;
}

inline EnemyEntity Enemy(std::int64_t id, std::int64_t spineId) {
  EnemyEntity row;
  row.Id = id;
  row.SpineId = spineId;
  return row;
}

}  // namespace ProgressionRows
