#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Entities/FeatureUnlockEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/FeatureType.h"

// When the menu features open for the player, each feature's tutorial step, when the mid-game
// tutorial prompt is due, and the engagement-milestone analytics. A feature is locked until an
// unlock check finds every rule of its row met; it then stays open.
class FeatureManager : public SingletonComponent<FeatureManager> {
 public:
  // Features unlocked and not yet announced, in unlock order; the unlock popup takes them from
  // the front. Not stored: it lives for the process.
  static inline std::vector<FeatureType> UnlockToShow;

  FeatureManager();
  // A copy builds its own maps from the loaded table on first use.
  FeatureManager(const FeatureManager& other);
  ~FeatureManager() override;

  // Replaces the loaded table with a copy of this one (tests, tools).
  void UseTable(const FeatureUnlockEntities& table);

  // Null when the feature has no unlock row (it is open from the start).
  const FeatureUnlockEntity* GetFeatureUnlock(FeatureType feature);
  bool IsFeatureUnlocked(FeatureType feature);
  // -1 when no step is stored.
  std::int32_t GetFeatureTutorialStep(FeatureType feature) const;
  // Stores the step, persists without force and sends the feature's guide event (none for Shop).
  void SetFeatureTutorialStep(FeatureType feature, std::int32_t step);
  void CheckFeatureUnlocks();

  // Stamps the time when it answers true.
  bool ShouldShowMidTutorial();

  static std::int32_t TotalAdCount();
  void LogAdMilestones();
  // The milestone point after `point`: 5, 20, 40, ..., 480, 500, 600, 700, ...
  static std::int32_t NextMilestonePoint(std::int32_t point);

 protected:
  void Awake() override;

 private:
  struct Tables;

  Tables& Maps();

  std::unique_ptr<Tables> tables_;
};
