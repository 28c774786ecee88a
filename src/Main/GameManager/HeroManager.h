#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Data/GameDataTypes.h"
#include "Entities/HeroEntities.h"
#include "Entities/HeroLevelEntities.h"
#include "Framework/Common/SingletonComponent.h"

// The player's heroes: which are owned and at which level, the shards and medals that pay for
// levels, the unlock currency, and the hero that ordinary runs start with. Heroes are owned by
// unlocking (the new-player start, a purchase, the unlock currency, hero items) and levelled
// with shards and medals. The record is not persisted here; the next persist of the caller or
// of another operation writes it.
class HeroManager : public SingletonComponent<HeroManager> {
 public:
  HeroManager();
  HeroManager(const HeroManager& other);
  ~HeroManager() override;

  // Replaces the loaded tables with copies of these (tests, tools).
  void UseTables(const HeroEntities& heroes, const HeroLevelEntities& levels);

  // A new player owns the first hero (lowest Id) at level 1, and nothing else.
  void ResetHeroes();

  // --- tables ---
  // Every hero, ascending Id.
  const std::vector<const HeroEntity*>& GetHeroes();
  const HeroEntity* GetHero(std::int64_t heroId);
  // The row of reaching `level`; null when the hero has no such level.
  const HeroLevelEntity* GetHeroLevelEntity(std::int64_t heroId, std::int32_t level);

  // --- ownership ---
  // Adds the hero at the level (an owned hero keeps its level and shards) and selects it.
  // A hero without a row is refused (reported).
  void UnlockHero(std::int64_t heroId, std::int32_t level);
  std::int64_t GetSelectedHero() const;
  // No check that the hero is owned (trial runs select others).
  void SelectHero(std::int64_t heroId);
  // The first hero, ascending Id, not owned and unlockable by currency; null when none is left.
  const HeroEntity* NextLockedHero();
  std::int32_t GetUnlockCurrency() const;
  // 1 for a hero not owned.
  std::int32_t GetHeroLevel(std::int64_t heroId) const;
  std::int32_t GetMedals() const;
  const LongIntMap& GetUnlockedHeroes() const;
  std::int32_t GetHeroShards(std::int64_t heroId) const;
  bool IsHeroUnlocked(std::int64_t heroId) const;
  // Pays the hero's diamond price and unlocks it at level 1. Refused, with nothing spent, for a
  // hero already owned, one without a row, or when diamonds are short.
  bool BuyHero(std::int64_t heroId);

  // --- levels ---
  // Both costs start at 0; the medal cost is filled only once the shards suffice.
  bool CanLevelUpHero(std::int64_t heroId, std::int32_t& shardCost, std::int32_t& medalCost);
  bool LevelUpHero(std::int64_t heroId);

 protected:
  void Awake() override;

 private:
  struct Tables;

  Tables& Maps();

  std::unique_ptr<Tables> tables_;
};
