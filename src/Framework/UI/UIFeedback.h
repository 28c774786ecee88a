#pragma once
// The light haptic pulse of a tap, given only when the player has vibration switched on.
#include "Framework/Common/SingletonComponent.h"

class UIFeedback : public SingletonComponent<UIFeedback> {
 public:
  void PlayLightPulse();
};
