/*
 * Keeps an on/off flag for each badge in a tree and announces changes through one event. A refresh
 * works out the state of a leaf, in most cases by running a condition supplied from outside, and
 * passes it to SetRedPoint(), which stores it, raises the event and carries the result up through
 * the parents. The nodes belong to the instance, while listeners and conditions are static and
 * survive it. root_ sits above the top-level badges but is not in the lookup map, which is how the
 * upward walk knows where to end.
 */
#include "Main/GameManager/RedPointManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Framework/Utils/DebugUtils.h"
#include "Main/GameManager/HeroManager.h"

RedPointManager::RedPointManager() { BuildTree(); }

// Copied node pointers would lead into the other instance's tree, so this one is built anew, with
// every badge off.
RedPointManager::RedPointManager(const RedPointManager& other) : SingletonComponent<RedPointManager>(other) { BuildTree(); }

RedPointManager::~RedPointManager() = default;

void RedPointManager::Awake() { DontDestroyOnLoad(gameObject()); }

RedPointManager::ChangedEvent& RedPointManager::Changed() {
  // A function-local static is made on the first call, so listeners can be added during static
  // initialisation, whatever its order.
  static ChangedEvent changed;
  return changed;
}

std::map<RedPointType, RedPointManager::Condition>& RedPointManager::Conditions() {
  static std::map<RedPointType, Condition> conditions;
  return conditions;
}

RedPointManager::Token RedPointManager::AddListener(ChangedHandler handler) { return Changed().Add(std::move(handler)); }
void RedPointManager::RemoveListener(Token token) { Changed().Remove(token); }

void RedPointManager::SetCondition(RedPointType type, Condition condition) {
  if (condition) {
    Conditions()[type] = std::move(condition);
  } else {
    Conditions().erase(type);
  }
}

RedPointManager::ConditionMap RedPointManager::SuppliedConditions() { return Conditions(); }

// Replaces the whole map: conditions supplied after the set was taken are dropped.
void RedPointManager::RestoreConditions(ConditionMap conditions) { Conditions() = std::move(conditions); }

RedPointManager::Condition RedPointManager::GetCondition(RedPointType type) {
  auto it = Conditions().find(type);
  return it == Conditions().end() ? Condition() : it->second;
}

// Each type may appear once in the list. Package has no children, so its state has to be set
// directly.
void RedPointManager::BuildTree() {
  using T = RedPointType;
  const std::vector<std::pair<T, std::vector<T>>> tree = {
      {T::Shop, {T::ShopBox, T::ShopDiamond, T::ShopGold}},
      {T::Equip, {T::EquipLevelUp, T::EquipMerge, T::EquipEnable}},
      {T::Hero, {T::HeroLevelUp, T::HeroUnlock}},
      {T::Talent, {T::TalentBuy}},
      {T::Package, {}},
      {T::Blessing, {T::BlessingRv}},
      {T::BattlePass, {T::BattlePassTask, T::BattlePassReward}},
      {T::Activity,
       {T::ActivityOpening, T::ActivityRoad, T::ActivityLimitedChapter, T::ActivityLimitedGemTotal,
        T::ActivityLimitedBallTotal}},
  };
  for (const auto& [parentType, children] : tree) {
    // A repeated type would give null here, and its children would then be created without a
    // parent, ending their upward walk at themselves.
    RedPointNode* parent = AddNode(&root_, parentType);
    for (T child : children) AddNode(parent, child);
  }
}

RedPointManager::RedPointNode* RedPointManager::AddNode(RedPointNode* parent, RedPointType type) {
  if (nodes_.count(type) != 0) {
    DebugUtils::LogError("RedPointManager: a second node for badge " + std::to_string(static_cast<std::int32_t>(type)));
    return nullptr;
  }
  auto node = std::make_unique<RedPointNode>();
  node->Parent = parent;
  node->Type = type;
  // Taken before the move below. The node stays at its address when ownership moves or owned_
  // grows, so the raw pointers in nodes_ and Children remain valid.
  RedPointNode* raw = node.get();
  if (parent) parent->Children.push_back(raw);
  nodes_.emplace(type, raw);
  owned_.push_back(std::move(node));
  return raw;
}

// Turning ShopBox on raises ShopBox, then finds Shop off, turns it on and raises Shop; the walk
// ends at the root. Turning ShopGold on afterwards raises ShopGold alone, because Shop is already
// on. An unknown type does nothing.
void RedPointManager::SetRedPoint(RedPointType type, bool on, bool force) {
  for (;;) {
    auto it = nodes_.find(type);
    if (it == nodes_.end()) return;
    RedPointNode* node = it->second;
    // An unchanged badge cannot change its parents, so the walk stops. force only repeats the
    // announcement for the badge itself.
    if (node->IsOn == on) {
      if (force) Changed().Raise(type);
      return;
    }
    // Stored before the event, so a handler that asks IsRedPointOn() sees the new state.
    node->IsOn = on;
    Changed().Raise(type);
    RedPointNode* parent = node->Parent;
    // Ends the walk at the root, whose type has no entry in nodes_.
    if (!parent || nodes_.count(parent->Type) == 0 || nodes_.at(parent->Type) != parent) return;
    type = parent->Type;
    // Read from all children, so switching one badge off leaves the parent on while a sibling is
    // on.
    on = std::any_of(parent->Children.begin(), parent->Children.end(), [](const RedPointNode* c) { return c->IsOn; });
    // force applies to the badge asked for; parents are announced only when they change.
    force = false;
  }
}

bool RedPointManager::IsRedPointOn(RedPointType type) const {
  auto it = nodes_.find(type);
  return it != nodes_.end() && it->second->IsOn;
}

const RedPointManager::RedPointNode* RedPointManager::GetNode(RedPointType type) const {
  auto it = nodes_.find(type);
  return it == nodes_.end() ? nullptr : it->second;
}

// Parents follow from the leaves through SetRedPoint(). The activity badges are not covered: they
// keep the state last set from outside.
void RedPointManager::RecomputeAllRedPoints() {
  RefreshShopBox();
  RefreshShopDiamond();
  RefreshShopGold();
  RefreshEquipLevelUp();
  RefreshEquipMerge();
  RefreshEquipEnable();
  RefreshHeroLevelUp();
  RefreshTalentBuy();
  RefreshBlessing();
  RefreshBattlePassTask();
  RefreshBattlePassReward();
}

void RedPointManager::RunCondition(RedPointType type, bool force) {
  // A copy: a condition may replace itself while it runs.
  const Condition condition = GetCondition(type);
  // A badge whose condition was removed goes off at its next refresh.
  const bool on = condition ? condition() : false;
  SetRedPoint(type, on, force);
}

// The shop, equipment, talent, blessing and battle-pass rules read managers that supply their
// conditions (SetCondition); the force flag of each rule is fixed here.
void RedPointManager::RefreshShopBox() { RunCondition(RedPointType::ShopBox, true); }
void RedPointManager::RefreshShopDiamond() { RunCondition(RedPointType::ShopDiamond, false); }
void RedPointManager::RefreshShopGold() { RunCondition(RedPointType::ShopGold, false); }
void RedPointManager::RefreshEquipLevelUp() { RunCondition(RedPointType::EquipLevelUp, true); }
void RedPointManager::RefreshEquipMerge() { RunCondition(RedPointType::EquipMerge, true); }
void RedPointManager::RefreshEquipEnable() { RunCondition(RedPointType::EquipEnable, true); }
void RedPointManager::RefreshTalentBuy() { RunCondition(RedPointType::TalentBuy, false); }
// The state goes to the child badge; Blessing itself follows through its parent link.
void RedPointManager::RefreshBlessing() { RunCondition(RedPointType::BlessingRv, true); }
void RedPointManager::RefreshBattlePassTask() { RunCondition(RedPointType::BattlePassTask, false); }
void RedPointManager::RefreshBattlePassReward() { RunCondition(RedPointType::BattlePassReward, false); }

// One hero that can be levelled up is enough, so the search stops at the first.
void RedPointManager::RefreshHeroLevelUp() {
  HeroManager* heroes = HeroManager::Instance();
  bool on = false;
  // Keys copied: the check reads the same map.
  const auto owned = heroes->GetUnlockedHeroes().Keys();
  for (std::int64_t heroId : owned) {
    // The check requires these two outputs; their values are not used here.
    std::int32_t shardCost = 0;
    std::int32_t medalCost = 0;
    if (heroes->CanLevelUpHero(heroId, shardCost, medalCost)) {
      on = true;
      break;
    }
  }
  SetRedPoint(RedPointType::HeroLevelUp, on, true);
}

void RedPointManager::SetOpeningActivity(bool on) { SetRedPoint(RedPointType::ActivityOpening, on, false); }

void RedPointManager::SetLimitedActivity(std::int64_t activityId, bool on) {
  // The badge number is 900 plus the id, so 4 becomes 904, ActivityLimitedGemTotal. Without the
  // range test, 1 would switch the opening activity's badge, 901.
  if (activityId < 3 || activityId > 5) return;
  SetRedPoint(static_cast<RedPointType>(900 + activityId), on, false);
}
