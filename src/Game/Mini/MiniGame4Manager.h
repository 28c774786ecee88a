#pragma once
// The pipe puzzle. A Size x Size board of pipe tiles, each turned at random; each tap turns one
// tile a quarter turn clockwise. Water enters above the top row and must leave below the bottom
// row through connected openings before the countdown runs out. When a turn solves the board
// the countdown stops, the water fills every tile connected to the inlet ring by ring, the level
// rises and the game is won; a countdown below 0 loses it.
//
// tiles is (Size + 2) x (Size + 2): row and column 0 and Size + 1 are an empty border. Rows
// count from the top. Everything runs in plain time and the countdown on the unscaled frame
// time. The first result of a board is final: after Won or Failed the countdown is stopped,
// taps are refused, a turn that solves the board late is ignored and a resume does not
// restart the countdown; only BuildBoard starts a new game. Main thread only.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/MiniGameRockfallEntities.h"
#include "Framework/UI/LoopScale.h"
#include "Game/Mini/MiniGame4Board.h"
#include "Game/Mini/MiniGame4Dir.h"
#include "Game/Mini/MiniGame4Element.h"
#include "Routines/Routine.h"
#include "Runtime/Event.h"
#include "Tween/Tween.h"
#include "UI/Image.h"
#include "UI/Text.h"

class MiniGame4Manager : public Engine::Script<MiniGame4Manager> {
 public:
  static constexpr float ReferenceHeight = 1920.0f;
  static constexpr float BoardWidth = 900.0f;
  static constexpr float TileSize = 256.0f;
  static constexpr float RainLength = 8.667f;
  static constexpr float ShortestRise = 2.0f;
  static constexpr float FillStep = 0.65f;
  static constexpr float WarningThreshold = 10.0f;
  static constexpr float StartDelay = 0.5f;
  // The countdown's text ("{0}" stands for the whole seconds left).
  static constexpr const char* CountdownFormat = "{0}";
  // The rain skeletons' animations.
  static constexpr const char* RainStartAnimation = "start";
  static constexpr const char* RainLoopAnimation = "rain";
  static constexpr const char* RainEndAnimation = "end";

  MiniGame4Manager() = default;
  MiniGame4Manager(const MiniGame4Manager&) = default;

  // --- wired in the layout ---
  Engine::Ref<Engine::Text> restTimeTxt;
  Engine::Ref<LoopScale> restTimeScale;
  Engine::Ref<Engine::Image> frontBgImg;
  Engine::Ref<Engine::Image> frontMaskImg;
  Engine::Ref<Engine::RectTransform> rainSpine;
  Engine::Ref<Engine::RectTransform> grid;
  std::vector<Engine::Ref<MiniGame4Element>> tmp;
  Engine::Ref<Engine::SkeletonAnimation> frontSpine;
  Engine::Ref<Engine::SkeletonAnimation> backSpine;
  Engine::Ref<Engine::RectTransform> waterImg;

  // --- state ---
  bool running = false;
  bool rotating = false;
  std::int64_t gameId = 0;
  float timeLeft = 0.0f;
  float fitScale = 1.0f;
  float waterTop = 0.0f;
  Engine::Tween maskFade;
  Engine::Ref<Engine::RectTransform> panelRect;
  std::vector<std::vector<Engine::Ref<MiniGame4Element>>> tiles;
  std::int32_t size = 0;  // Size of the board built; 0 when none was built

  Engine::Event<> Won;
  Engine::Event<> Failed;

  // The start routine the frame runs: a frame, fit and build, StartDelay, then running.
  Engine::Routine StartGame(std::int64_t id);
  // Algorithm of the layout fit (before the board).
  void FitLayout();
  // Builds a new board of id with new random turns and the full time; ends any game under way.
  void BuildBoard(std::int64_t id);
  // Stops or restarts the countdown and taps; a resume after the result changes nothing.
  void SetPaused(bool paused);
  // The leftmost column whose bottom border cell the water reaches, -1 when none.
  std::int32_t FindOutletColumn() const;
  void OnTileClicked(MiniGame4Element* tile);
  // The inlet tile the water of (row, column) entered from `entry` comes from; null when none.
  MiniGame4Element* TraceBack(std::int32_t row, std::int32_t column, MiniGame4Dir entry) const;
  Engine::Routine FillPipes(std::int32_t row, std::int32_t column);

  MiniGame4Element* TileAt(std::int32_t row, std::int32_t column) const;
  // The board as it stands, as numbers.
  MiniGame4Board Shape() const;
  bool HasResult() const { return resultRaised_; }

  // For a player bot: the tile to tap next on the way to a solved board (fewest taps along one
  // pipe from an inlet to an outlet), null when the board cannot be solved or takes no taps
  // now (a turn under way, paused, ended). Tap it through its OnClick, as a player's tap does.
  MiniGame4Element* NextSolvingTap() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool InArray(std::int32_t row, std::int32_t column) const;
  void Unsolve(std::size_t passes);
  void StartRain(float time);
  void SetPulse(bool on);
  void ShowTime();
  void RaiseResult(bool won);

  bool resultRaised_ = false;
  bool ending_ = false;
  std::uint64_t build_ = 0;
  Engine::Tween rise_;
};
