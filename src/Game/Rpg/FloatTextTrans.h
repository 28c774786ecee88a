#pragma once
// The floating number or label that rises over a fighter when it is hit, healed or repeats its
// combo. A template holds one text per kind (all hidden); each shown text is a copy of the
// template under the fighter's damage panel that destroys itself when its time is up. Numbers
// of the kinds Damage, Health and Return merge: while one is live, the next adds into it (it
// pops and its end is put off) and a short-lived copy marks the added value. Every tween and
// timer runs under the battle's game speed. Null templates or parents show nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Tween/Tween.h"
#include "UI/Text.h"

class FloatTextTrans : public Engine::Script<FloatTextTrans> {
 public:
  enum class Type : std::int32_t { Damage = 0, Critical = 1, Miss = 2, Twice = 3, Health = 4, Block = 5, Return = 6 };

  // The motion of a text (local units, scales, seconds).
  static constexpr float RiseY = 250.0f;
  static constexpr float CriticalDriftX = -50.0f;
  static constexpr float HealthDriftX = 30.0f;
  static constexpr float ReturnDriftX = -30.0f;
  static constexpr float MergeCopyRiseY = 230.0f;
  static constexpr float ShownScale = 1.5f;
  static constexpr float PopScale = 1.2f;
  static constexpr float RiseTime = 0.5f;
  static constexpr float MergeCopyRiseTime = 0.4f;
  static constexpr float FadeInTime = 0.3f;
  static constexpr float PopHalfTime = 0.2f;
  static constexpr float MergeDelay = 0.3f;
  static constexpr float LifeTime = 1.0f;

  FloatTextTrans() = default;
  FloatTextTrans(const FloatTextTrans&) = default;

  Engine::Ref<Engine::Text> damageTxt;
  Engine::Ref<Engine::Text> criticalTxt;
  Engine::Ref<Engine::Text> missTxt;
  Engine::Ref<Engine::Text> twiceText;
  Engine::Ref<Engine::Text> healthText;
  Engine::Ref<Engine::Text> blockText;
  Engine::Ref<Engine::Text> returnText;

  float Total = 0.0f;  // what a live instance shows
  Engine::Tween ScaleTween;
  Engine::Tween EndTimer;
  Engine::Tween MergeTimer;

  // The text of a kind; null for other values.
  Engine::Text* TextFor(Type type) const;

  // A copy of the template under the parent at local position 0 and scale 1; null when either
  // is missing.
  static FloatTextTrans* Spawn(const FloatTextTrans* templateText, Engine::Transform* parent);
  // A label whose text comes with the template (Miss, Block, Twice).
  static FloatTextTrans* ShowLabel(Type type, const FloatTextTrans* templateText, Engine::Transform* parent);
  // A number that never merges (Critical).
  static FloatTextTrans* ShowNumber(Type type, float value, const FloatTextTrans* templateText,
                                    Engine::Transform* parent, const std::string& format, bool floorIt);
  // A number merged into `live` while that is shown, else a new live one; returns the instance
  // live afterwards. `done` runs when that instance ends (the owner clears its live reference).
  static FloatTextTrans* ShowOrMerge(FloatTextTrans* live, Type type, float value,
                                     const FloatTextTrans* templateText, Engine::Transform* parent,
                                     std::function<void()> done, const std::string& format, bool floorIt);

  // The kind's text shows the value cut down (floorIt) or raised to a whole number, abbreviated
  // and written with the format ("{0}" stands for the number).
  void SetNumberText(Type type, float value, const std::string& format, bool floorIt);
  // Shows the kind's text rising and growing; after LifeTime `done` runs and it goes.
  void Play(Type type, float total, std::function<void()> done);
  // Adds a value into this live instance: it pops MergeDelay later and lives LifeTime from then.
  // Returns the new Total.
  float Merge(Type type, float value, std::function<void()> done);

 private:
  // The live number's pop after a merge, and its new end LifeTime later.
  void Pop(Type type, std::function<void()> done);
  // The short-lived copy marking one merged value; destroys itself.
  void PlayMergeCopy(Type type);
  void StopTimers();
};
