#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Data/GameDataTypes.h"
#include "Entities/EquipLevelEntities.h"
#include "Entities/EquipMaxLevelEntities.h"
#include "Entities/EquipStatsEntities.h"
#include "Entities/EquipSuitEntities.h"
#include "Entities/EquipmentEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rpg/HeroData.h"
#include "Game/Rpg/InnerData.h"
#include "Game/Rpg/OuterData.h"
#include "Main/GameManager/EquipStatType.h"
#include "Runtime/OrderedMap.h"

// The player's equipment: copies held, the item in each of the six slots, slot levels and the
// per-slot scrolls that pay for them; merging three copies into the next quality; and the sum
// of everything equipped into a hero's bonus record.
//
// A level belongs to the slot, not to the item: every item placed in a slot uses the slot's
// level, capped by the cap of its own quality.
//
// Ids in the record that no longer name an equipment row (the tables changed under a stored
// record) are reported once and then ignored by every query, sum and merge.
class EquipManager : public SingletonComponent<EquipManager> {
 public:
  static constexpr std::int32_t SlotCount = 6;
  static constexpr std::int32_t MergeCount = 3;
  static constexpr std::int32_t MaxQuality = 7;
  // The ladder of every quality above this one is shown only once such an item was held.
  static constexpr std::int32_t TopQualityShownAbove = 5;

  using OwnedEquip = std::pair<const EquipmentEntity*, std::int32_t>;
  using QualityStat = std::pair<std::int32_t, const EquipStatsEntity*>;

  EquipManager() = default;
  EquipManager(const EquipManager& other);

  // --- queries (no side effects) ---
  // Null (reported) for an id without a row.
  const EquipmentEntity* GetEquipment(std::int64_t itemId);
  const EquipmentEntity* FindEquipment(std::int32_t slot, std::int64_t suitId, std::int32_t quality);
  // Null at or past the end of the suit list, and for a negative index.
  const EquipSuitEntity* GetSuitByIndex(std::int32_t index);
  std::vector<OwnedEquip> GetOwnedEquips(bool onlyBelowMax);
  std::vector<OwnedEquip> GetOwnedSuitEquips(std::int32_t suitIndex, bool onlyBelowMax, const EquipSuitEntity*& suit);
  static void SortEquipList(std::vector<OwnedEquip>& list, bool groupMergeable);
  std::vector<const EquipmentEntity*> GetMergeableEquips();
  // 0 (reported) for a quality without a row.
  std::int32_t GetMaxLevel(std::int32_t quality);
  const IntLongMap& GetEquippedMap() const;
  std::int64_t GetEquippedItem(std::int32_t slot) const;
  std::int32_t GetSlotScrolls(std::int32_t slot) const;
  std::int32_t GetSlotLevel(std::int32_t slot) const;
  std::int32_t GetEquipCount(std::int64_t itemId) const;
  bool IsEquipped(const EquipmentEntity& item) const;
  bool HasEquipForEmptySlot(std::int32_t slot);
  std::int32_t GetTotalEquipCount();
  const EquipLevelEntity* GetSlotLevelEntity(std::int32_t slot, std::int32_t level);
  // cap <= 0: the cap of the highest quality ever held in the slot.
  bool CanLevelUpSlot(std::int32_t slot, std::int32_t cap);

  // --- changes ---
  // 0 empties the slot. Refused (false) for a slot outside 1..6, an id without a row, an item
  // of another slot, or one the player holds no copy of (a merged-away copy).
  bool EquipItem(std::int32_t slot, std::int64_t itemId);
  // One level, within the slot's own cap.
  bool LevelUpSlot(std::int32_t slot);
  // Levels up to the target (and never past the slot's cap) while gold and scrolls last.
  std::int32_t LevelUpSlotRepeatedly(std::int32_t slot, std::int32_t targetLevel);
  bool MergeEquip(std::int64_t itemId, std::int64_t& newItemId);
  // Item id -> copies made by this call and still held.
  Engine::OrderedMap<std::int64_t, std::int32_t> MergeAllEquips();
  void ResetEquipment();

  // --- stats ---
  // Adds the equipped items' slot levels, quality ladders and the first complete suit into
  // `bonus` and `table`; suitId is that suit's id, 0 when none.
  void SumEquipStats(OuterData& bonus, HeroData::EquipStatMap& table, std::int64_t& suitId);
  // The run-time effects 101, 102 and 105; any other type does nothing.
  static void ApplySpecialEquipStat(InnerData& run, EquipStatType type, std::span<const float> values);
  std::vector<QualityStat> GetQualityStats(std::int64_t suitId, std::int32_t slot);
  const EquipSuitEntity* GetSuitBonus(std::int64_t suitId, const EquipStatsEntity*& suitStat, std::int32_t& equippedCount);

  // Supplies the rules of the equipment badges to the badge manager. Done before main; again
  // by whoever cleared the badge rules (tests).
  static void RegisterBadgeRules();

 protected:
  void Awake() override;

 private:
  static const bool badgeRulesRegistered_;

  struct Indexes {
    std::vector<EquipmentEntity> items;
    std::vector<EquipLevelEntity> levels;
    std::vector<EquipStatsEntity> stats;
    std::vector<EquipSuitEntity> suits;
    std::unordered_map<std::int64_t, const EquipmentEntity*> itemById;
    std::unordered_map<std::int64_t, const EquipStatsEntity*> statById;
    std::unordered_map<std::int64_t, const EquipSuitEntity*> suitById;
    // suit -> slot -> the quality ladder, in table order.
    std::unordered_map<std::int64_t, std::unordered_map<std::int32_t, std::vector<const EquipmentEntity*>>> ladders;
    // slot -> level -> row; a later row of one (slot, level) replaces the earlier.
    std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, const EquipLevelEntity*>> levelRows;
    std::unordered_map<std::int32_t, std::int32_t> maxLevelByQuality;
  };

  Indexes& Tables();
  void Build(const EquipmentEntities& equipment, const EquipLevelEntities& levels, const EquipMaxLevelEntities& maxLevels,
             const EquipStatsEntities& stats, const EquipSuitEntities& suits);
  // The row of an id held in the record; null, reported once per id, when the row is gone.
  const EquipmentEntity* HeldItem(std::int64_t itemId);
  const EquipStatsEntity* StatRow(std::int64_t statId);
  const std::vector<const EquipmentEntity*>* Ladder(std::int64_t suitId, std::int32_t slot);
  // The cap of the highest quality among the held keys of the slot; 0 when it has none.
  std::int32_t SlotCap(std::int32_t slot);
  // Clears every slot holding the item.
  void Unequip(std::int64_t itemId);
  void RefreshEquipEnable();
  void RefreshEquipLevelUp();
  void RefreshEquipMerge();

  std::unique_ptr<Indexes> tables_;
  std::unordered_set<std::int64_t> reportedIds_;
};
