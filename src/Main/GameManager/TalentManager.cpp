/*
 * Draws talents for gold and turns the learned levels into stat bonuses. The tables are indexed on
 * first use; the player record holds the number of draws made and a level per talent. A draw
 * checks the price and the draws unlocked by player level, picks a weighted random talent, pays,
 * then raises count and level and refreshes the badge. The count also selects the price of the
 * next draw, so ResetTalents clears it together with the levels.
 */
#include "Main/GameManager/TalentManager.h"

#include <algorithm>
#include <map>
#include <string>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

}  // namespace

// Only the base part is copied. The talent index points into its own tables, so a copy must build
// its own instead of sharing these pointers.
TalentManager::TalentManager(const TalentManager& other) : SingletonComponent<TalentManager>(other) {}

// Supplied before main, so the badge is right even before the manager first comes up.
const bool TalentManager::badgeRuleRegistered_ = (TalentManager::RegisterBadgeRule(), true);

void TalentManager::RegisterBadgeRule() {
  RedPointManager::SetCondition(RedPointType::TalentBuy, [] {
    std::int32_t cost = 0;
    return Instance()->CanDrawTalent(cost);
  });
}

void TalentManager::Awake() {
  // Kept across scene loads so the maps are built once; a manager placed under a parent stays put.
  if (gameObject() && gameObject()->parent() == nullptr) DontDestroyOnLoad(gameObject());
}

TalentManager::Tables& TalentManager::Loaded() {
  if (!tables_) {
    auto& entities = EntityManager::InstanceRef();
    Build(entities.TableOrEmpty<TalentEntities>(), entities.TableOrEmpty<TalentCostEntities>());
  }
  return *tables_;
}

void TalentManager::Build(const TalentEntities& talents, const TalentCostEntities& costs) {
  auto t = std::make_unique<Tables>();
  t->talents = talents.Data;
  for (const auto& talent : t->talents) {
    // The pointers aim into t->talents, so that list must not grow or be reordered after this;
    // moving the unique_ptr leaves them valid.
    if (!t->talentById.emplace(talent.Id, &talent).second) {
      DebugUtils::LogError("TalentManager: talent id " + std::to_string(talent.Id) + " repeats; the first row is used");
    }
  }
  std::map<std::int32_t, std::int32_t> rowsByLevel;
  for (const auto& cost : costs.Data) {
    if (!t->costById.emplace(cost.Id, cost).second) {
      DebugUtils::LogError("TalentManager: cost row " + std::to_string(cost.Id) + " repeats; the first row is used");
      continue;
    }
    ++rowsByLevel[cost.NeedLevel];
  }
  // The map has sorted the levels, which GetNextDrawUnlock relies on. Needed levels 5, 1 and 1
  // become the steps (1, 2) and (5, 1).
  t->drawSteps.assign(rowsByLevel.begin(), rowsByLevel.end());
  tables_ = std::move(t);
  reportedIds_.clear();
}

const std::vector<TalentManager::DrawStep>& TalentManager::DrawSteps() { return Loaded().drawSteps; }

const TalentEntity* TalentManager::LearnedTalent(std::int64_t id) {
  auto& byId = Loaded().talentById;
  auto it = byId.find(id);
  if (it != byId.end()) return it->second;
  // The insertion succeeds only the first time, so an unknown id is logged once until the tables
  // are rebuilt.
  if (reportedIds_.insert(id).second) {
    DebugUtils::LogError("TalentManager: talent id " + std::to_string(id) + " names no talent row; it is ignored");
  }
  return nullptr;
}

void TalentManager::ResetTalents() {
  auto& record = Record();
  record.SetTalentCount(0);
  record.TalentLevelMap().Clear();
}

const TalentEntity* TalentManager::GetTalent(std::int64_t id) { return LearnedTalent(id); }

std::int32_t TalentManager::GetTalentLevel(std::int64_t id) const {
  const auto* level = Record().TalentLevelMap().Find(id);
  return level ? *level : 0;
}

void TalentManager::SetTalentLevel(std::int64_t id, std::int32_t level) { Record().TalentLevelMap().Set(id, level); }

bool TalentManager::HasTalent(std::int64_t id) const { return GetTalentLevel(id) > 0; }

std::int32_t TalentManager::GetRemainingDraws(std::int32_t& unlocked, std::int32_t& used) {
  const std::int32_t playerLevel = Record().Level();
  used = Record().TalentCount();
  unlocked = 0;
  for (const auto& [needLevel, count] : DrawSteps()) {
    // With steps (1, 2) and (5, 1), level 4 and one draw used, unlocked is 2 and one draw remains.
    if (needLevel <= playerLevel) unlocked += count;
  }
  // A table that shrank under a stored record must not show a negative number of draws.
  return std::max(0, unlocked - used);
}

std::int32_t TalentManager::GetNextDrawUnlock(std::int32_t playerLevel, std::int32_t& level) {
  for (const auto& [needLevel, count] : DrawSteps()) {
    if (needLevel <= playerLevel || count <= 0) continue;
    level = needLevel;
    return count;
  }
  level = 0;
  return 0;
}

std::int32_t TalentManager::GetDrawCost() {
  auto& costs = Loaded().costById;
  // Cost rows are numbered from 1 by draw: after 3 draws, row 4 holds the price. A missing row
  // gives 0, so the price alone does not permit a draw.
  auto it = costs.find(static_cast<std::int64_t>(Record().TalentCount()) + 1);
  return it == costs.end() ? 0 : it->second.NeedGold;
}

bool TalentManager::CanDrawTalent(std::int32_t& cost) {
  cost = GetDrawCost();
  std::int32_t unlocked = 0;
  std::int32_t used = 0;
  return LootManager::Instance()->HasGold(cost) && GetRemainingDraws(unlocked, used) > 0;
}

std::int64_t TalentManager::PickTalent() {
  const std::int32_t playerLevel = Record().Level();
  const auto& levels = Record().TalentLevelMap();
  std::vector<const TalentEntity*> candidates;
  std::vector<std::int32_t> weights;
  for (const auto& talent : Loaded().talents) {
    if (talent.UnlockNeedLv > playerLevel) continue;
    const auto* level = levels.Find(talent.Id);
    // A MaxLv of 0 or less means no cap.
    if (talent.MaxLv > 0 && level && *level >= talent.MaxLv) continue;
    candidates.push_back(&talent);
    weights.push_back(talent.Weight);
  }
  if (candidates.empty()) return 0;
  const std::int32_t index = RandomUtils::PickWeightedIndex(weights);
  // Candidates and weights share their indexes; a result outside them ends as 0, no talent.
  if (index < 0 || static_cast<std::size_t>(index) >= candidates.size()) return 0;
  return candidates[static_cast<std::size_t>(index)]->Id;
}

const TalentEntity* TalentManager::DrawTalent() {
  std::int32_t cost = 0;
  if (!CanDrawTalent(cost)) return nullptr;
  // Picked before paying, so a player with no talent left to raise loses no gold.
  const std::int64_t id = PickTalent();
  if (id == 0) return nullptr;
  if (!LootManager::Instance()->SpendGold(cost)) return nullptr;
  auto& record = Record();
  record.SetTalentCount(record.TalentCount() + 1);
  record.TalentLevelMap().Set(id, GetTalentLevel(id) + 1);
  // Count and level have both changed by now, and the badge comes last because its rule reads the
  // new count.
  record.Persist(true);
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshTalentBuy();
  return GetTalent(id);
}

void TalentManager::ApplyTalents(OuterData& bonus, HeroData::TalentStatMap& table) {
  for (const auto& [id, level] : Record().TalentLevelMap()) {
    const auto* talent = LearnedTalent(id);
    if (!talent) continue;
    // An effect of 0.02 at level 3 adds 0.06. Values are added to what the caller passes in, so a
    // second call on the same objects counts the talents twice.
    const float value = talent->EffectPerLv * static_cast<float>(level);
    switch (static_cast<TalentIdType>(id)) {
      case TalentIdType::AtkMaxRate: bonus.AttackRate += value; break;
      case TalentIdType::HpMaxRate: bonus.HpMaxRate += value; break;
      case TalentIdType::DefMaxRate: bonus.DefenseRate += value; break;
      case TalentIdType::DamageReduction: bonus.DamageReduction += value; break;
      case TalentIdType::CriticalChance: bonus.CriticalChance += value; break;
      case TalentIdType::CriticalDamage: bonus.CriticalDamage += value; break;
      case TalentIdType::Evasion: bonus.Evasion += value; break;
      default: table[static_cast<TalentIdType>(id)] += value; break;
    }
  }
}

void TalentManager::AddRandomTalentLevels(std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    // Levels are read again each round, so a talent that reaches its cap drops out. No gold is
    // spent and the draw count stays as it is.
    const std::int64_t id = PickTalent();
    if (id == 0) return;
    SetTalentLevel(id, GetTalentLevel(id) + 1);
  }
}
