#pragma once
#include <cstdint>
#include <string>

#include "Core/Script.h"

// Plays the battles of one chapter one after another with the wave fight alone, without the
// run driver's claw board and buff choices: the hero walks in, each battle's enemies are shown
// and fought, the hero is healed whole between battles, until the chapter is won or the hero
// falls. For looking at the fight (clawrun --fight) and for driving it whole in tests.
// Placed in the fight scene beside RpgManager; it starts on its first frame.
class StandAloneFight : public Engine::Script<StandAloneFight> {
 public:
  enum class Outcome { Running, Won, Lost, Failed };

  // The run driver passes the same to ShowBattle.
  static constexpr float ShowDuration = 3.0f;

  std::int64_t chapterId = 1;
  std::int64_t heroId = 1;

  Outcome outcome() const { return outcome_; }
  // Battles won so far.
  std::int32_t battlesWon() const { return battlesWon_; }
  // One line on how the fight went, for the program's summary.
  std::string Summary() const;

 protected:
  void Start() override;

 private:
  void PlayBattle();
  void OnBattleEnd(bool won);

  Outcome outcome_ = Outcome::Running;
  std::int32_t battlesWon_ = 0;
};
