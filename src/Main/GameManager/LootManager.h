#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Entities/InvitationCodeEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/LootEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/ItemTable.h"
#include "Runtime/OrderedMap.h"

// The one place where rewards enter the player record: loot rows are rolled into item tables,
// item tables are granted by each item's kind, and the gold and diamond checks and payments
// of the other managers live here. Everything it changes is in the record; it keeps only its
// table maps.
//
// A grant never stops half-way: an id that names no row (a stale id in a table or the record)
// is reported and skipped, and the rest of the table is still granted and persisted. The
// granted table lists what the player received, which is what the reward popup shows: a flag
// item (no ads, speed-up, free blessings) is listed even when the flag was already set.
class LootManager : public SingletonComponent<LootManager> {
 public:
  // One entry of a random group: the item and count it gives, and its weight.
  struct WeightedItem {
    std::int64_t ItemId = 0;
    std::int32_t Count = 0;
    std::int32_t Weight = 0;
  };
  // One non-empty random group of a loot row, its entries in row order.
  struct RandomGroup {
    std::vector<WeightedItem> ItemWeightMap;
    float Probability = 0.0f;
  };

  // Shards given in place of a hero item whose hero is already owned.
  static constexpr std::int32_t OwnedHeroShardCount = 500;
  // Loot rows of this type are the waves' loot, to which a run's boosts apply.
  static constexpr std::int32_t WaveLootType = 2;
  // Loot items nest loots; deeper than this is taken for a loop in the tables.
  static constexpr int MaxLootNesting = 8;

  LootManager();
  // A copy builds its own maps from the loaded tables on first use.
  LootManager(const LootManager& other);
  ~LootManager() override;

  // Replaces the loaded tables with copies of these (tests, tools).
  void UseTables(const LootEntities& loot, const ItemEntities& items, const InvitationCodeEntities& codes);

  // --- rolls (the record is not touched) ---
  // None when no loot row has the id. A coefficient of 0 or less means the current one.
  std::optional<ItemTable> RollLoot(std::int64_t lootId, float coefficient);
  // Every id rolled in order and summed; ids without a row add nothing.
  ItemTable RollLootList(std::span<const std::int64_t> lootIds, float coefficient);
  std::vector<RandomGroup> BuildRandomGroups(const LootEntity& row) const;

  // --- grants (change the record, persist it with force, return what was granted) ---
  ItemTable GrantItems(const ItemTable& table, float coefficient);
  // An id without a row grants nothing and gives an empty table.
  ItemTable GrantLoot(std::int64_t lootId, float coefficient);
  ItemTable GrantLootList(std::span<const std::int64_t> lootIds, float coefficient);
  // The rewards of a run's end: wave rows get the gold bonus on their basic gold, random group i
  // its chance times (1 + chanceBoosts[i]) and its pick repeatCounts[i] times (1 when the array
  // is shorter; 0 or less adds nothing); other rows are rolled plainly.
  ItemTable GrantBattleLoot(std::span<const std::int64_t> lootIds, float coefficient, float goldBonus,
                            std::span<const float> chanceBoosts, std::span<const std::int32_t> repeatCounts);
  // The gift of a new player record.
  ItemTable GrantStarterLoot();

  // --- item tables ---
  static void AddCount(ItemTable& table, std::int64_t itemId, std::int32_t count);
  // Nothing when either table is missing.
  static void MergeCounts(ItemTable* target, const ItemTable* source);
  static void MergeCounts(ItemTable& target, const ItemTable& source) { MergeCounts(&target, &source); }
  static std::optional<ItemTable> CopyCounts(const ItemTable* table);
  // A copy of first with second merged in; a copy of second when first is missing.
  static std::optional<ItemTable> CombineCounts(const ItemTable* first, const ItemTable* second);

  // --- items and shards ---
  // Null (reported) for an id without a row.
  const ItemEntity* GetItem(std::int64_t itemId);
  const LootEntity* GetLoot(std::int64_t lootId);
  // The first shard item of the hero, in table order, with the shards an owned hero's item
  // turns into; item id 0 when the hero has none.
  std::pair<std::int64_t, std::int32_t> FindHeroShardItem(std::int64_t heroId);
  void AddHeroShards(std::int64_t heroId, std::int32_t count);

  // --- currencies (spending does not persist; the caller does) ---
  std::int32_t GetGold() const;
  std::int32_t GetDiamonds() const;
  bool HasGold(std::int32_t amount) const;
  bool HasDiamonds(std::int32_t amount) const;
  // False, and nothing spent, when short or for a negative amount.
  bool SpendGold(std::int32_t amount);
  bool SpendDiamonds(std::int32_t amount);
  // The gold coefficient of the player's current chapter.
  static float CurrentGoldCoefficient();

  // --- invitation codes ---
  // Matched without regard to letter case; null when no code matches.
  const InvitationCodeEntity* FindInvitationCode(const std::string& text);
  // Times redeemed; -1 for no code.
  std::int32_t GetInvitationCodeUses(const InvitationCodeEntity* code) const;
  // None for no code or one already redeemed; the use is counted before the loot is granted.
  std::optional<ItemTable> RedeemInvitationCode(const InvitationCodeEntity* code);

 protected:
  void Awake() override;

 private:
  struct Tables;

  Tables& Maps();
  ItemTable Grant(const ItemTable& table, float coefficient, int depth);
  ItemTable GrantNestedLoot(std::int64_t lootId, std::int32_t times, float coefficient, int depth);

  std::unique_ptr<Tables> tables_;
};
