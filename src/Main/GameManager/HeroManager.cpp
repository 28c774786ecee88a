#include "Main/GameManager/HeroManager.h"

#include <algorithm>
#include <map>
#include <string>

#include "DataProxy/GameDataProxy.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"
#include "Runtime/OrderedMap.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

std::string IdText(std::int64_t id) { return std::to_string(id); }

// Analytics names of the hero events; the hero is the same parameter in both.
constexpr const char* HeroUnlockedEvent = "hero_active";
constexpr const char* HeroLevelUpEvent = "hero_levelup";
constexpr const char* HeroIdParam = "hero_id";
constexpr const char* LevelParam = "level";

}  // namespace

struct HeroManager::Tables {
  std::unique_ptr<HeroEntities> ownHeroes;
  std::unique_ptr<HeroLevelEntities> ownLevels;
  std::vector<const HeroEntity*> heroes;  // ascending Id
  Engine::OrderedMap<std::int64_t, const HeroEntity*> heroById;
  // hero -> level -> row
  std::map<std::int64_t, std::map<std::int64_t, const HeroLevelEntity*>> levels;

  void Build(const HeroEntities& heroTable, const HeroLevelEntities& levelTable) {
    for (const HeroEntity& hero : heroTable.Data) {
      if (!heroById.Insert(hero.Id, &hero)) {
        DebugUtils::LogError("HeroManager: table Hero has a second row with id " + IdText(hero.Id));
        continue;
      }
      heroes.push_back(&hero);
    }
    std::stable_sort(heroes.begin(), heroes.end(), [](const HeroEntity* a, const HeroEntity* b) { return a->Id < b->Id; });
    for (const HeroLevelEntity& row : levelTable.Data) {
      if (!levels[row.Id].emplace(row.Sid, &row).second) {
        DebugUtils::LogError("HeroManager: table HeroLevel has a second row for hero " + IdText(row.Id) +
                             " at level " + IdText(row.Sid));
      }
    }
  }
};

HeroManager::HeroManager(const HeroManager& other) : SingletonComponent<HeroManager>(other) {}
HeroManager::HeroManager() = default;
HeroManager::~HeroManager() = default;

void HeroManager::Awake() {
  // The battle and the menus read heroes; the manager outlives scene loads.
  DontDestroyOnLoad(gameObject());
  Maps();
}

HeroManager::Tables& HeroManager::Maps() {
  if (!tables_) {
    tables_ = std::make_unique<Tables>();
    EntityManager& entities = EntityManager::InstanceRef();
    tables_->Build(entities.TableOrEmpty<HeroEntities>(), entities.TableOrEmpty<HeroLevelEntities>());
  }
  return *tables_;
}

void HeroManager::UseTables(const HeroEntities& heroes, const HeroLevelEntities& levels) {
  auto tables = std::make_unique<Tables>();
  tables->ownHeroes = std::make_unique<HeroEntities>(heroes);
  tables->ownLevels = std::make_unique<HeroLevelEntities>(levels);
  tables->Build(*tables->ownHeroes, *tables->ownLevels);
  tables_ = std::move(tables);
}

void HeroManager::ResetHeroes() {
  GameDataProxy& record = Record();
  record.UnlockedHeroLevelMap().Clear();
  record.UnlockedHeroShardMap().Clear();
  record.SetHeroUnlockCurrency(0);
  record.SetHeroLevelUpMedal(0);
  const auto& heroes = GetHeroes();
  if (heroes.empty()) {
    DebugUtils::LogError("HeroManager: no heroes; the new player owns none");
    return;
  }
  UnlockHero(heroes.front()->Id, 1);
}

const std::vector<const HeroEntity*>& HeroManager::GetHeroes() { return Maps().heroes; }

const HeroEntity* HeroManager::GetHero(std::int64_t heroId) {
  const HeroEntity* const* found = Maps().heroById.Find(heroId);
  return found ? *found : nullptr;
}

const HeroLevelEntity* HeroManager::GetHeroLevelEntity(std::int64_t heroId, std::int32_t level) {
  auto& levels = Maps().levels;
  auto hero = levels.find(heroId);
  if (hero == levels.end()) return nullptr;
  auto row = hero->second.find(level);
  return row == hero->second.end() ? nullptr : row->second;
}

void HeroManager::UnlockHero(std::int64_t heroId, std::int32_t level) {
  if (!GetHero(heroId)) {
    DebugUtils::LogError("HeroManager: no hero " + IdText(heroId) + "; not unlocked");
    return;
  }
  GameDataProxy& record = Record();
  if (!record.UnlockedHeroLevelMap().ContainsKey(heroId)) record.UnlockedHeroLevelMap().Set(heroId, level);
  if (!record.UnlockedHeroShardMap().ContainsKey(heroId)) record.UnlockedHeroShardMap().Set(heroId, 0);
  record.SetSelectedHeroId(heroId);
  LogEventManager::LogEventWithParams(HeroUnlockedEvent, {{HeroIdParam, IdText(heroId)}});
}

std::int64_t HeroManager::GetSelectedHero() const { return Record().SelectedHeroId(); }
void HeroManager::SelectHero(std::int64_t heroId) { Record().SetSelectedHeroId(heroId); }

const HeroEntity* HeroManager::NextLockedHero() {
  for (const HeroEntity* hero : GetHeroes()) {
    if (!IsHeroUnlocked(hero->Id) && hero->CurrencyCost > 0) return hero;
  }
  return nullptr;
}

std::int32_t HeroManager::GetUnlockCurrency() const { return Record().HeroUnlockCurrency(); }

std::int32_t HeroManager::GetHeroLevel(std::int64_t heroId) const {
  const std::int32_t* level = Record().UnlockedHeroLevelMap().Find(heroId);
  return level ? *level : 1;
}

std::int32_t HeroManager::GetMedals() const { return Record().HeroLevelUpMedal(); }
const LongIntMap& HeroManager::GetUnlockedHeroes() const { return Record().UnlockedHeroLevelMap(); }

std::int32_t HeroManager::GetHeroShards(std::int64_t heroId) const {
  const std::int32_t* shards = Record().UnlockedHeroShardMap().Find(heroId);
  return shards ? *shards : 0;
}

bool HeroManager::IsHeroUnlocked(std::int64_t heroId) const {
  return Record().UnlockedHeroLevelMap().ContainsKey(heroId);
}

bool HeroManager::BuyHero(std::int64_t heroId) {
  const HeroEntity* hero = GetHero(heroId);
  if (!hero) {
    DebugUtils::LogError("HeroManager: no hero " + IdText(heroId) + " to buy");
    return false;
  }
  // Paying again for an owned hero would buy nothing.
  if (IsHeroUnlocked(heroId)) return false;
  LootManager* loot = LootManager::Instance();
  if (!loot->HasDiamonds(hero->BuyCost) || !loot->SpendDiamonds(hero->BuyCost)) return false;
  UnlockHero(heroId, 1);
  return true;
}

bool HeroManager::CanLevelUpHero(std::int64_t heroId, std::int32_t& shardCost, std::int32_t& medalCost) {
  shardCost = 0;
  medalCost = 0;
  if (!IsHeroUnlocked(heroId)) return false;
  const HeroLevelEntity* next = GetHeroLevelEntity(heroId, GetHeroLevel(heroId) + 1);
  if (!next) return false;
  shardCost = next->ShardCost;
  if (GetHeroShards(heroId) < shardCost) return false;
  medalCost = next->MedalCost;
  return GetMedals() >= medalCost;
}

bool HeroManager::LevelUpHero(std::int64_t heroId) {
  std::int32_t shardCost = 0;
  std::int32_t medalCost = 0;
  if (!CanLevelUpHero(heroId, shardCost, medalCost)) return false;
  GameDataProxy& record = Record();
  const std::int32_t level = GetHeroLevel(heroId) + 1;
  record.UnlockedHeroShardMap().Set(heroId, GetHeroShards(heroId) - shardCost);
  record.SetHeroLevelUpMedal(record.HeroLevelUpMedal() - medalCost);
  record.UnlockedHeroLevelMap().Set(heroId, level);
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshHeroLevelUp();
  LogEventManager::LogEventWithParams(HeroLevelUpEvent, {{HeroIdParam, IdText(heroId)}, {LevelParam, std::to_string(level)}});
  EventDispatcher::OnHeroLevelUp(heroId);
  return true;
}
