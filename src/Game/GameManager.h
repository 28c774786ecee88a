#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rogue/BuffCurrency.h"
#include "Tween/Tween.h"

// The driver of one run in the battle scene. This part holds what the fight and the claw board
// call on it: the game speed with the tweens and skeletons registered under it, the battle
// currencies, and the counters the fight reports for the HUD.
class GameManager : public SingletonComponent<GameManager> {
 public:
  // The factor of the run's time: 1 until a run binds, then the record's speed, 0 while paused.
  float gameSpeed = 1.0f;

  // --- game speed ---
  // Registers a tween under the game speed: its time scale follows gameSpeed from now on and it
  // leaves the set when it completes. A killed tween stays until ReturnToMenu. The registry's
  // step is appended to the completion: set the tween's own OnComplete before registering it.
  Engine::Tween AddTween(Engine::Tween tween);
  // Registers a skeleton under the game speed; destroyed ones are skipped, never removed.
  Engine::SkeletonAnimation* AddSkeleton(Engine::SkeletonAnimation* skeleton);
  // Gives every registered tween still active and every registered skeleton still alive the
  // time scale gameSpeed; the claw animator follows through the hook below.
  void ApplyGameSpeed();
  // Set by the claw board: makes its animator follow the game speed.
  std::function<void(float)> syncClawAnimatorSpeed;

  std::size_t RegisteredTweenCount() const { return tweens_.size(); }

  // --- currencies ---
  // Adds to what the player holds and to what the run gained; gems and balls score the task
  // events and the gem and ball races unless the run is a trial.
  void AddBuffCurrency(BuffCurrency currency, std::int32_t amount);
  // Takes at most what is held; returns what was taken.
  std::int32_t SpendBuffCurrency(BuffCurrency currency, std::int32_t amount);
  std::int32_t GetBuffCurrency(BuffCurrency currency) const;

  // --- reports from the fight, for the HUD ---
  void UpdateBossHp(float hp);
  void UpdateEnemiesLeft(std::int32_t alive);
  float lastBossHp = 0.0f;
  std::int32_t lastEnemiesLeft = 0;

  // Ends the run's timed effects (every registered tween is killed, the sets emptied) and goes
  // back to the menu scene.
  void ReturnToMenu();
  // Replaces the scene load of ReturnToMenu (tests and the stand-alone fight scene).
  std::function<void()> returnToMenuOverride;

 private:
  std::vector<Engine::Tween> tweens_;
  std::vector<Engine::Ref<Engine::SkeletonAnimation>> skeletons_;
};

// Shorthands that put a tween or a skeleton of the battle under the game speed.
namespace GameExtension {
Engine::Tween RegisterTween(Engine::Tween tween);
Engine::SkeletonAnimation* RegisterSkeleton(Engine::SkeletonAnimation* skeleton);
}  // namespace GameExtension
