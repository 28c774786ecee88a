#pragma once

// The rates of the active blessings; a run multiplies health, attack and defence by them.
struct RvData {
  float HpMaxRate = 0.0f;
  float AttackRate = 0.0f;
  float DefenseRate = 0.0f;

  bool operator==(const RvData&) const = default;
};
