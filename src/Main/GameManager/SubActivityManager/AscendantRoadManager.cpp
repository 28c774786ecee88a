/*
 * Builds a sorted list of steps from the road table and works on one of them at a time, the first
 * that is available and not yet taken. No position is stored: openness, completion, the badge and
 * both ways of taking a step ask GetCurrentStep anew, so a step's BoughtCount rising above 0 is
 * what moves the ladder on. A confirmed store purchase goes through CompletePurchase, which hands
 * the current step to ActivityManager::TakePack.
 */
#include "Main/GameManager/SubActivityManager/AscendantRoadManager.h"

#include <algorithm>
#include <string>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Main/GameManager/RedPointManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"

void AscendantRoadManager::Init(const ActivityConfigEntity& config) {
  // The version check comes first, so the steps of a reset ladder start from nothing.
  SubActivityManager::Init(config);
  roadRows_ = {};
  steps_.clear();
  for (const auto& row : EntityManager::InstanceRef().TableOrEmpty<AscendantRoadEntities>().Data) {
    // The first row of an id wins; a repeated one is skipped so that the ladder does not show the
    // same step twice.
    if (!roadRows_.Insert(row.Id, row)) {
      DebugUtils::LogError("AscendantRoadManager: a second row for step " + std::to_string(row.Id));
      continue;
    }
    steps_.push_back(NewPack(row.Id, true));
  }
  // GetCurrentStep scans from the front, so the order of this list is the order of the ladder.
  std::stable_sort(steps_.begin(), steps_.end(),
                   [](const ActivityPack& a, const ActivityPack& b) { return a.PackId < b.PackId; });
}

const ActivityPack* AscendantRoadManager::GetCurrentStep() const {
  // With steps 1, 2 and 3 and bought counts 1, 0 and 0, this finds step 2.
  auto it = std::find_if(steps_.begin(), steps_.end(),
                         [](const ActivityPack& step) { return step.Available && step.BoughtCount <= 0; });
  return it == steps_.end() ? nullptr : &*it;
}

ActivityPack* AscendantRoadManager::CurrentStep() { return const_cast<ActivityPack*>(GetCurrentStep()); }

bool AscendantRoadManager::IsOpen() const { return GetCurrentStep() && SubActivityManager::IsOpen(); }

// An empty table leaves no current step either, so the activity then counts as finished.
bool AscendantRoadManager::IsFinished() const { return !GetCurrentStep() || IsOver(); }

SubActivityManager::PackReward AscendantRoadManager::GetPackReward(std::int64_t stepId) const {
  const AscendantRoadEntity* row = GetRoadEntity(stepId);
  return row ? PackReward{row->LootId, 0} : PackReward{};
}

void AscendantRoadManager::RefreshRedPoint() {
  const ActivityPack* current = GetCurrentStep();
  const bool on = current && GetPackPurchaseId(current->PackId) <= 0;
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->SetRedPoint(RedPointType::ActivityRoad, on, false);
}

void AscendantRoadManager::ResetActivity(std::int32_t version, bool loop) {
  SubActivityManager::ResetActivity(version, loop);
  DeleteRecords();
}

std::int64_t AscendantRoadManager::GetPackPurchaseId(std::int64_t stepId) const {
  const AscendantRoadEntity* row = GetRoadEntity(stepId);
  return row ? row->PurchaseId : 0;
}

bool AscendantRoadManager::CanTakePack(const ActivityPack& pack) const {
  const ActivityPack* current = GetCurrentStep();
  return current && current->PackId == pack.PackId;
}

bool AscendantRoadManager::CompletePurchase(std::int64_t purchaseId) {
  // Free steps carry purchase 0.
  if (purchaseId <= 0) return false;
  const bool sellsIt = std::any_of(steps_.begin(), steps_.end(), [&](const ActivityPack& step) {
    return GetPackPurchaseId(step.PackId) == purchaseId;
  });
  // A purchase that belongs to no step is refused without a log entry, unlike one that is merely
  // out of turn.
  if (!sellsIt) return false;
  ActivityPack* current = CurrentStep();
  if (!current || GetPackPurchaseId(current->PackId) != purchaseId) {
    DebugUtils::LogError("AscendantRoadManager: purchase " + std::to_string(purchaseId) +
                         " is not the current step of the ladder; not recorded");
    return false;
  }
  ActivityManager::Instance()->TakePack(*current, GetPackReward(current->PackId).LootId);
  return true;
}

const AscendantRoadEntity* AscendantRoadManager::GetRoadEntity(std::int64_t stepId) const { return roadRows_.Find(stepId); }
