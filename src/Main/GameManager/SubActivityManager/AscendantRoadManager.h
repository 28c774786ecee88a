#pragma once
#include <cstdint>
#include <vector>

#include "Entities/AscendantRoadEntities.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"
#include "Runtime/OrderedMap.h"

// The ladder activity: reward steps taken strictly one after another, in ascending id order.
// A step is free (taken through ActivityManager::BuyActivityPack) or a store product (taken
// through CompletePurchase once the store confirms it); only the current step, the first one
// not yet taken, can be taken either way. With every step taken the activity is finished and
// closed. The step list is built once per start of the game, so a reset while the game runs
// takes full effect at the next start.
class AscendantRoadManager : public SubActivityManager {
 public:
  void Init(const ActivityConfigEntity& config) override;
  bool IsOpen() const override;
  bool IsFinished() const override;
  // (the step's loot, price 0): steps never cost diamonds.
  PackReward GetPackReward(std::int64_t stepId) const override;
  // Badge 902: the current step exists and is free.
  void RefreshRedPoint() override;
  void ResetActivity(std::int32_t version, bool loop) override;
  std::int64_t GetPackPurchaseId(std::int64_t stepId) const override;
  bool CanTakePack(const ActivityPack& pack) const override;
  bool CompletePurchase(std::int64_t purchaseId) override;

  // Every step, sorted by id.
  std::vector<ActivityPack>& GetSteps() { return steps_; }
  // Null for an id without a row.
  const AscendantRoadEntity* GetRoadEntity(std::int64_t stepId) const;
  // The first step not yet taken; null once all are.
  const ActivityPack* GetCurrentStep() const;

 private:
  ActivityPack* CurrentStep();

  Engine::OrderedMap<std::int64_t, AscendantRoadEntity> roadRows_;
  std::vector<ActivityPack> steps_;
};
