#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/RedPointType.h"
#include "Runtime/Event.h"

// The red dots that tell the player something can be done. A fixed tree of badges, one node per
// RedPointType: leaves are computed by rules that read the other managers, a parent is on
// exactly when one of its children is. Every badge that is set is announced through one static
// event. Nothing is stored; every badge is recomputed from the record when needed.
class RedPointManager : public SingletonComponent<RedPointManager> {
 public:
  struct RedPointNode {
    RedPointNode* Parent = nullptr;  // the root for top-level badges; null for the root
    RedPointType Type = RedPointType::None;
    std::vector<RedPointNode*> Children;
    bool IsOn = false;
  };

  using ChangedEvent = Engine::Event<RedPointType>;
  using ChangedHandler = ChangedEvent::Handler;
  using Token = ChangedEvent::Token;
  // The condition of a badge whose inputs belong to a manager that supplies it.
  using Condition = std::function<bool()>;

  RedPointManager();
  // A copy builds its own tree.
  RedPointManager(const RedPointManager& other);
  ~RedPointManager() override;

  static Token AddListener(ChangedHandler handler);
  static void RemoveListener(Token token);

  // Null (reported) when the type already has a node.
  RedPointNode* AddNode(RedPointNode* parent, RedPointType type);
  void SetRedPoint(RedPointType type, bool on, bool force);
  bool IsRedPointOn(RedPointType type) const;
  const RedPointNode* GetNode(RedPointType type) const;

  void RecomputeAllRedPoints();

  void RefreshShopBox();
  void RefreshShopDiamond();
  void RefreshShopGold();
  void RefreshEquipLevelUp();
  void RefreshEquipMerge();
  void RefreshEquipEnable();
  void RefreshHeroLevelUp();
  void RefreshTalentBuy();
  void RefreshBlessing();
  void RefreshBattlePassTask();
  void RefreshBattlePassReward();
  void SetOpeningActivity(bool on);
  // Only for the limited activities 3, 4 and 5.
  void SetLimitedActivity(std::int64_t activityId, bool on);

  // The shop, equipment, talent, blessing and battle-pass managers supply the conditions of
  // their badges here; a badge without one stays off. Process-wide, as those managers are, and
  // safe to call before main (the map is made on first use). An empty condition removes one.
  static void SetCondition(RedPointType type, Condition condition);
  // The supplied condition; empty when none.
  static Condition GetCondition(RedPointType type);
  using ConditionMap = std::map<RedPointType, Condition>;
  // A copy of every supplied condition, and putting such a set back (tests that change them).
  static ConditionMap SuppliedConditions();
  static void RestoreConditions(ConditionMap conditions);

 protected:
  void Awake() override;

 private:
  void BuildTree();
  void RunCondition(RedPointType type, bool force);

  RedPointNode root_;
  std::vector<std::unique_ptr<RedPointNode>> owned_;
  std::map<RedPointType, RedPointNode*> nodes_;

  static ChangedEvent& Changed();
  static std::map<RedPointType, Condition>& Conditions();
};
