#pragma once
#include <cstdint>

// Where the sign-in to the saved-games service stands.
enum class SocialSignInStatus : std::int32_t {
  NotInit = 0,
  Success = 1,
  Waiting = 2,
  Failed = 3,
  Logging = 4,
};
