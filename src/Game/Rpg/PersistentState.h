#pragma once
#include <cstdint>

#include "Core/GameObject.h"
#include "Core/Ref.h"

// One status on a fighter (poison or freeze).
struct PersistentState {
  // The status's effect shown on the fighter; reads as null once that object is gone.
  Engine::Ref<Engine::GameObject> effect;
  // Poison stacks, or freeze turns left.
  std::int32_t count = 0;
  // The summed poison coefficient.
  float amount = 0.0f;
};
