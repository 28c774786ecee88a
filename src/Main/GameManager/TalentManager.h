#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Entities/TalentCostEntities.h"
#include "Entities/TalentEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rpg/HeroData.h"
#include "Game/Rpg/OuterData.h"
#include "Main/GameManager/TalentIdType.h"

// The talents: permanent bonuses drawn with gold. Draw k of the game costs the gold of cost row
// k and raises one talent, picked by weight among those the player level allows and not yet at
// their cap, by one level. The number of draws available grows with the player level.
//
// A level entry of the record whose talent row is gone (the tables changed under a stored
// record) is reported once and then ignored.
class TalentManager : public SingletonComponent<TalentManager> {
 public:
  // (NeedLevel, number of cost rows with that level), ascending by level.
  using DrawStep = std::pair<std::int32_t, std::int32_t>;

  TalentManager() = default;
  TalentManager(const TalentManager& other);

  void ResetTalents();
  // Null (reported) for an id without a row.
  const TalentEntity* GetTalent(std::int64_t id);
  std::int32_t GetTalentLevel(std::int64_t id) const;
  void SetTalentLevel(std::int64_t id, std::int32_t level);
  bool HasTalent(std::int64_t id) const;
  // Draws unlocked by the player level minus draws made (never below 0).
  std::int32_t GetRemainingDraws(std::int32_t& unlocked, std::int32_t& used);
  // The next draw step above `playerLevel`: its level in `level`, its draw count returned; 0 and 0 when none.
  std::int32_t GetNextDrawUnlock(std::int32_t playerLevel, std::int32_t& level);
  // The price of the next draw; 0 when the cost rows are used up.
  std::int32_t GetDrawCost();
  bool CanDrawTalent(std::int32_t& cost);
  // A talent id picked by weight among the candidates; 0 when there is none.
  std::int64_t PickTalent();
  // Pays, counts the draw, raises the talent and persists; null (nothing changed) when no draw is possible.
  const TalentEntity* DrawTalent();
  // Adds every learned talent's EffectPerLv x level: the plain stats into `bonus`, the rest into `table`.
  void ApplyTalents(OuterData& bonus, HeroData::TalentStatMap& table);
  // n free levels to picked talents: no gold, no draw counted, no persist.
  void AddRandomTalentLevels(std::int32_t n);

  const std::vector<DrawStep>& DrawSteps();

  // Supplies the rule of the talent badge to the badge manager. Done before main; again by
  // whoever cleared the badge rules (tests).
  static void RegisterBadgeRule();

 protected:
  void Awake() override;

 private:
  static const bool badgeRuleRegistered_;

  struct Tables {
    std::vector<TalentEntity> talents;  // table order
    std::unordered_map<std::int64_t, const TalentEntity*> talentById;
    std::unordered_map<std::int64_t, TalentCostEntity> costById;
    std::vector<DrawStep> drawSteps;
  };

  Tables& Loaded();
  void Build(const TalentEntities& talents, const TalentCostEntities& costs);
  const TalentEntity* LearnedTalent(std::int64_t id);

  std::unique_ptr<Tables> tables_;
  std::unordered_set<std::int64_t> reportedIds_;
};
