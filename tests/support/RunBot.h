#pragma once
// A player for tests and benchmarks: it plays a run of the battle scene headless on the
// simulated clock. It answers the run's screens through GameManager::screens (the buff choice,
// the revive offer, the mini game, the result) and drops the claw through injected pointer
// input, as a player's finger would: press on the board, hold, drag to the densest spot of the
// board's items, release. Every answer comes in a later frame, never inside the call.
//
//   RunBot bot(input, {.pick = RunBot::Pick::Cheapest});
//   bot.Attach(*GameManager::Instance());
//   GameManager::Instance()->StartRun(1, 1, false);
//   bot.PlayToEnd(600.0f);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Math/Vector.h"
#include "Input/NullInputSource.h"

class GameManager;

class RunBot {
 public:
  enum class Pick { Cheapest, Strongest };
  enum class MiniGame { Solve, Skip };
  enum class Outcome { Running, Won, Lost };

  struct Settings {
    Pick pick = Pick::Cheapest;
    bool revive = true;                 // take a revive when offered
    MiniGame miniGame = MiniGame::Solve;
    bool allByVideo = false;            // take every buff through its rewarded-video buttons
    std::int32_t refreshesPerChoice = 0;  // White refreshes to try before picking
    float holdSeconds = 0.6f;           // how long the claw is charged
    float frameSeconds = 1.0f / 60.0f;
    float answerDelay = 0.2f;           // a player's reaction, in unscaled time
  };

  RunBot(Engine::NullInputSource& input, Settings settings);
  RunBot(Engine::NullInputSource& input) : RunBot(input, Settings{}) {}

  // Takes over the run's screen hooks.
  void Attach(GameManager& game);
  // Steps frames until the run has ended (a result was shown) or `seconds` of simulated time
  // have passed; calls `eachFrame` after every frame when given. The simulated seconds played.
  float PlayToEnd(float seconds, const std::function<void()>& eachFrame = {});
  // Steps frames until `done` holds (checked after every frame), the run has ended or `seconds`
  // have passed; true when `done` held.
  bool PlayUntil(const std::function<bool()>& done, float seconds);
  // Steps frames for `seconds`, playing.
  void Play(float seconds);

  Outcome outcome() const { return outcome_; }
  std::int32_t drops() const { return drops_; }
  std::int32_t buffsTaken() const { return buffsTaken_; }
  std::int32_t refreshes() const { return refreshes_; }
  std::int32_t revivesTaken() const { return revivesTaken_; }
  std::int32_t revivesOffered() const { return revivesOffered_; }
  std::int32_t miniGames() const { return miniGames_; }
  std::int32_t resultWave() const { return resultWave_; }
  // The screens the run went through, in order ("choice", "special", "revive", "mini", "result").
  const std::vector<std::string>& log() const { return log_; }

  // Ends a gesture in progress (the finger leaves the screen), as when the app is closed.
  void LiftFinger();
  // A drop the board did not take (the claw still waits) is tried again after this long.
  static constexpr float RetrySeconds = 2.0f;

  // One frame of play: the claw's input and the tutorial's tap text.
  void Tick();

 private:
  void Later(std::function<void()> action) const;
  void DecideChoice();
  void DecideSpecial();
  Engine::Vector2 BoardScreenPoint() const;
  float DensestWorldX() const;

  Engine::NullInputSource& input_;
  Settings settings_;
  Outcome outcome_ = Outcome::Running;
  std::vector<std::int64_t> offered_;
  std::int32_t refreshesThisChoice_ = 0;
  std::int32_t drops_ = 0;
  std::int32_t buffsTaken_ = 0;
  std::int32_t refreshes_ = 0;
  std::int32_t revivesTaken_ = 0;
  std::int32_t revivesOffered_ = 0;
  std::int32_t miniGames_ = 0;
  std::int32_t resultWave_ = 0;
  std::vector<std::string> log_;
  // The claw's gesture: 0 none, 1 pressed and charging, 2 released.
  int gesture_ = 0;
  float held_ = 0.0f;
  float waited_ = 0.0f;
  Engine::Vector2 pressAt_{};
};
