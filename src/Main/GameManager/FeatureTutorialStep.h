#pragma once
#include <cstdint>

// The tutorial step of a menu feature (every FeatureType but Battle), as stored in the record's
// tutorial map. Unlock is written when the feature opens; the guides own the later steps.
enum class FeatureTutorialStep : std::int32_t {
  Unlock = 1,
  Tab = 2,
  Page = 3,
  Page2 = 4,
  Page3 = 5,
};
