#include "Framework/MobileAds/AdHelper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Framework/Utils/SystemUtils.h"

float AdHelper::RetryDelaySeconds(int failures) {
  return std::pow(2.0f, static_cast<float>(std::clamp(failures, 1, 6)));
}

void AdHelper::DelayCall(std::function<void()> action, float seconds) {
  // The link ends the call with the object; the handle also covers an adapter removed from it.
  Engine::Ref<AdHelper> self(this);
  SystemUtils::DelayCall(
      [self, action = std::move(action)] {
        if (self.Get()) action();
      },
      seconds)
      .SetUpdate(true)
      .SetLink(gameObject());
}

void AdHelper::RetryLater(int& failures, std::function<void()> request) {
  failures += 1;
  DelayCall(std::move(request), RetryDelaySeconds(failures));
}
