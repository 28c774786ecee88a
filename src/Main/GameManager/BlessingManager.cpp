/*
 * Derives a blessing's state from two record maps, the last activation time and the activation
 * count. Whether it is active is worked out from the clock at each query, and its level by
 * spending the count along the table's steps. ActivateBlessing writes both maps; the cached
 * nextExpiry_ is then rebuilt, as it is in Awake and whenever Update sees it pass.
 */
#include "Main/GameManager/BlessingManager.h"

#include "Framework/Common/GameConstants.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

Engine::TimeSpan Duration() { return Engine::TimeSpan::FromSeconds(GameConstants::BlessingDurationSeconds); }

std::int32_t Key(BlessingIndex blessing) { return static_cast<std::int32_t>(blessing); }

}  // namespace

BlessingManager::BlessingManager(const BlessingManager& other) : SingletonComponent<BlessingManager>(other) {}

// Supplied before main, so the badge is right even before the manager first comes up.
const bool BlessingManager::badgeRuleRegistered_ = (BlessingManager::RegisterBadgeRule(), true);

// The rule captures nothing and looks the manager up only when it is evaluated, which is why it
// can be registered before a manager exists.
void BlessingManager::RegisterBadgeRule() {
  RedPointManager::SetCondition(RedPointType::BlessingRv, [] {
    auto* blessings = Instance();
    for (BlessingIndex blessing : All) {
      if (!blessings->IsBlessingActive(blessing)) return true;
    }
    return false;
  });
}

void BlessingManager::Awake() {
  // Kept across scene loads so the expiry watch goes on in every scene; a manager placed under
  // a parent stays put.
  if (gameObject() && gameObject()->parent() == nullptr) DontDestroyOnLoad(gameObject());
  FindNextExpiry();
}

void BlessingManager::Update() {
  // At the exact end the blessing still counts as active, matching the inclusive test in
  // GetActivationTime. Only after that moment does the new search leave it out, so one expiry
  // refreshes the badge once rather than every frame.
  if (!nextExpiry_ || TimeUtils::UtcNow() <= *nextExpiry_) return;
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshBlessing();
  FindNextExpiry();
}

void BlessingManager::Build(const BlessEntities& table) {
  std::vector<Step> steps;
  steps.reserve(table.Data.size());
  for (const auto& row : table.Data) steps.emplace_back(row.NeedRV, row.BuffValue);
  steps_ = std::move(steps);
}

const std::vector<BlessingManager::Step>& BlessingManager::Steps() {
  // An empty table still fills steps_ with an empty list, so the table is read once per manager.
  if (!steps_) Build(EntityManager::InstanceRef().TableOrEmpty<BlessEntities>());
  return *steps_;
}

Engine::DateTime BlessingManager::GetActivationTime(BlessingIndex blessing) const {
  const auto* at = Record().Blessing().Find(Key(blessing));
  if (!at || *at == Engine::DateTime::MinValue()) return Engine::DateTime::MinValue();
  return TimeUtils::UtcNow() - *at <= Duration() ? *at : Engine::DateTime::MinValue();
}

bool BlessingManager::IsBlessingActive(BlessingIndex blessing) const {
  return GetActivationTime(blessing) != Engine::DateTime::MinValue();
}

bool BlessingManager::IsBlessingFree() const { return Record().IsBlessingFree(); }

void BlessingManager::GrantFreeBlessing() { Record().SetIsBlessingFree(true); }

std::int32_t BlessingManager::GetBlessingLevel(BlessingIndex blessing, float& bonus, bool& isMax,
                                               std::int32_t& progress, std::int32_t& need) {
  const auto* stored = Record().BlessingCountMap().Find(Key(blessing));
  std::int32_t c = stored ? *stored : 0;
  const auto& steps = Steps();
  // These values describe the highest level and stand unless the loop meets a step the count
  // cannot pay. With no rows the result is level 0 and a neutral bonus of 1.
  isMax = true;
  progress = -1;
  need = -1;
  bonus = 1.0f;
  std::size_t i = 0;
  while (i + 1 < steps.size()) {
    // Each need is counted from the level before, not from zero, and the first row's need is not
    // read. With needs 0, 3, 5 and 4 activations, 3 are spent to reach level 1, leaving progress 1
    // of 5.
    const std::int32_t next = steps[i + 1].first;
    if (c < next) {
      progress = c;
      need = next;
      isMax = false;
      break;
    }
    c -= next;
    ++i;
  }
  if (!steps.empty()) bonus = steps[i].second;
  return static_cast<std::int32_t>(i);
}

void BlessingManager::ActivateBlessing(BlessingIndex blessing) {
  auto& record = Record();
  const auto* stored = record.BlessingCountMap().Find(Key(blessing));
  record.BlessingCountMap().Set(Key(blessing), (stored ? *stored : 0) + 1);
  record.Blessing().Set(Key(blessing), TimeUtils::UtcNow());
  record.Persist(false);
  // Must follow the write of the new time, because the search reads the record; restarting the
  // earliest blessing can make another one next to expire.
  FindNextExpiry();
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) badges->RefreshBlessing();
}

void BlessingManager::ApplyBlessings(RvData& rv) {
  for (BlessingIndex blessing : All) {
    if (!IsBlessingActive(blessing)) continue;
    float bonus = 0.0f;
    bool isMax = false;
    std::int32_t progress = 0;
    std::int32_t need = 0;
    GetBlessingLevel(blessing, bonus, isMax, progress, need);
    // A bonus of zero or less leaves the rate as the caller set it.
    if (bonus <= 0.0f) continue;
    switch (blessing) {
      case BlessingIndex::Attack: rv.AttackRate = bonus; break;
      case BlessingIndex::Hp: rv.HpMaxRate = bonus; break;
      case BlessingIndex::Defense: rv.DefenseRate = bonus; break;
    }
  }
}

void BlessingManager::FindNextExpiry() {
  nextExpiry_.reset();
  for (BlessingIndex blessing : All) {
    const Engine::DateTime at = GetActivationTime(blessing);
    if (at == Engine::DateTime::MinValue()) continue;
    const Engine::DateTime end = at + Duration();
    if (!nextExpiry_ || end < *nextExpiry_) nextExpiry_ = end;
  }
}
