#include "Framework/MobileAds/AdHelper.h"

#include <algorithm>
#include <cmath>

#include "Framework/Utils/SystemUtils.h"

float AdHelper::RetryDelaySeconds(int failures) {
  return std::pow(2.0f, static_cast<float>(std::clamp(failures, 1, 6)));
}

void AdHelper::DelayCall(std::function<void()> action, float seconds) {
  SystemUtils::DelayCall(std::move(action), seconds).SetUpdate(true).SetLink(gameObject());
}
