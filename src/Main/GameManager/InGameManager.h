#pragma once
#include <cstdint>

#include "Framework/Common/SingletonComponent.h"

// The run's small pieces of the record: the chosen battle speed, whether the speed-up is owned
// and the claw board's special tutorial step. Nothing here persists; the record's setters store
// each field and the next persist saves it.
class InGameManager : public SingletonComponent<InGameManager> {
 public:
  // The speed factor of the stored index; an index outside the speed list is stored back as 0.
  float GetGameSpeed(std::int32_t& index);
  float GetGameSpeed();
  // The next index (back to 0 past the end), stored; returns its factor.
  float NextGameSpeed(std::int32_t& index);

  bool IsSpeedUpUnlocked() const;
  void UnlockSpeedUp();
  void ResetSpeedUnlock();

  std::int32_t GetSpecialTutorialStep() const;
  void SetSpecialTutorialStep(std::int32_t step);

 protected:
  void Awake() override;
};
