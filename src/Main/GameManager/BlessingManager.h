#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Entities/BlessEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rpg/RvData.h"
#include "Main/GameManager/BlessingIndex.h"
#include "Runtime/DateTime.h"

// The three timed blessings (attack, health, defense). Activating one (after a rewarded video,
// or free once the blessing package was granted) makes it active for a fixed time and counts
// toward its level; the level's value is the bonus a run gets while the blessing is active.
// The manager also watches for the next expiry so the badge turns on the moment one runs out.
class BlessingManager : public SingletonComponent<BlessingManager> {
 public:
  static constexpr std::array<BlessingIndex, 3> All{BlessingIndex::Attack, BlessingIndex::Hp, BlessingIndex::Defense};
  // (NeedRV, BuffValue) of each level, in table order.
  using Step = std::pair<std::int32_t, float>;

  BlessingManager() = default;
  BlessingManager(const BlessingManager& other);

  // The last activation while it is still active, else the zero time.
  Engine::DateTime GetActivationTime(BlessingIndex blessing) const;
  bool IsBlessingActive(BlessingIndex blessing) const;
  bool IsBlessingFree() const;
  void GrantFreeBlessing();
  // The 0-based level from the activations so far; progress and need toward the next level
  // (both -1 at the highest).
  std::int32_t GetBlessingLevel(BlessingIndex blessing, float& bonus, bool& isMax, std::int32_t& progress,
                                std::int32_t& need);
  // Counts an activation and starts the blessing's time from now. An active blessing may be
  // activated again: its time restarts from now and the activation still counts.
  void ActivateBlessing(BlessingIndex blessing);
  // Writes the bonus of every active blessing into its rate, replacing what was there.
  void ApplyBlessings(RvData& rv);

  // The earliest end among the active blessings; none when none is active.
  std::optional<Engine::DateTime> NextExpiry() const { return nextExpiry_; }

  // Supplies the rule of the blessing badge (on while any blessing is not active) to the badge
  // manager. Done before main; again by whoever cleared the badge rules (tests).
  static void RegisterBadgeRule();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static const bool badgeRuleRegistered_;
  const std::vector<Step>& Steps();
  void Build(const BlessEntities& table);
  void FindNextExpiry();

  std::optional<std::vector<Step>> steps_;
  std::optional<Engine::DateTime> nextExpiry_;
};
