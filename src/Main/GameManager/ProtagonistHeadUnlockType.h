#pragma once
#include <cstdint>

// How a head picture of the profile becomes selectable; the values are those of the table.
enum class ProtagonistHeadUnlockType : std::int32_t {
  Direct = 1,  // open from the start
  Hero = 2,    // open once the hero of the row's UnlockId is owned
};
