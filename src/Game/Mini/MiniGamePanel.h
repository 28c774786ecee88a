#pragma once
// The overlay that runs a chapter's mini game between the last wave and the buff choice. It
// slides in, plays the tower (type 2) or the pipes (type 4), and turns their outcome into one of
// the run driver's continuations: onWin after the player confirms the win panel; onFail after
// the retry offer is closed, the game is skipped, or when the id has no usable row (then at
// once, without a slide). A loss may be retried by a rewarded video any number of times.
//
// One result per opening or retry: once the game reported a win or a loss, a further report
// (a second event, a late solve) is ignored until a retry or a new opening. Each continuation
// runs at most once per opening. Slides and delays run in plain time; pausing stops only the
// inner game's input and countdown. Main thread only.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/MiniGameBaseEntities.h"
#include "Game/Mini/MiniGame3Manager.h"
#include "Game/Mini/MiniGame4Manager.h"
#include "Runtime/Event.h"
#include "UI/Text.h"

class MiniGamePanel : public Engine::Script<MiniGamePanel> {
 public:
  static constexpr float SlideTime = 0.5f;
  static constexpr std::int32_t RetryLimit = std::numeric_limits<std::int32_t>::max();
  // Localized tags of the titles and rule hints.
  static constexpr const char* TowerTitleTag = "minigame_tower_title";
  static constexpr const char* TowerHintTag = "minigame_tower_hint";
  static constexpr const char* PipeTitleTag = "minigame_pipe_title";
  static constexpr const char* PipeHintTag = "minigame_pipe_hint";
  // The rewarded video of a retry.
  static constexpr const char* RetryAdUnit = "Revive";
  static constexpr const char* RetryAdPlacement = "Revive";

  MiniGamePanel() = default;
  MiniGamePanel(const MiniGamePanel&) = default;

  // --- wired in the layout ---
  Engine::Ref<Engine::RectTransform> gamePanel;
  Engine::Ref<MiniGame3Manager> miniGame3;
  Engine::Ref<MiniGame4Manager> miniGame4;
  Engine::Ref<Engine::Text> titleTxt;
  Engine::Ref<Engine::Text> hintTxt;
  Engine::Ref<Engine::Transform> skipPanel;
  Engine::Ref<Engine::Transform> revivePanel;
  Engine::Ref<Engine::Transform> winPanel;

  // --- state ---
  std::optional<MiniGameBaseEntity> entity;
  std::int32_t retryCount = 0;
  std::function<void()> onWin;
  std::function<void()> onFail;

  // Shows the battle's pause popup; the popup's owner calls `closed` when it closes (set by the
  // battle scene; without it the pause button pauses and resumes at once).
  std::function<void(std::function<void()> closed)> showPausePopup;

  // Opens the mini game of id; onWin / onFail are the run driver's continuations (may be empty).
  void OpenMiniGame(std::int64_t id, std::function<void()> onWin, std::function<void()> onFail);
  void OnClickWin();
  void OnClickRevive();
  void OnClickReviveClose();
  void OnClickSkip();
  void OnClickSkipYes();
  void OnClickSkipNo();
  void OnClickPause();
  // The battle's pause popup closed: the game resumes (only after this panel's own pause).
  void OnPausePopupClosed();

  // The row is one this frame can play: a tower whose every floor has a row, or a pipe board
  // whose row exists with a positive Size and Time and a Sequence of Size x Size valid template
  // indices. Anything else is played as a missing game.
  bool IsPlayable(const MiniGameBaseEntity& row) const;
  // True from the opening until the panel hides (after a continuation was called).
  bool IsOpen() const { return open_; }

 protected:
  void OnDisable() override;

 private:
  void Show();
  void Hide();
  void Subscribe();
  void Unsubscribe();
  void OnGameWon();
  void OnGameFailed();
  void Fail();
  void SlideOut(std::function<void()> then);
  void SetGamePaused(bool paused);
  void LogGameEvent(const char* name) const;

  bool open_ = false;
  bool resultTaken_ = false;   // a result of the current play was taken
  bool closing_ = false;       // a continuation is on its way
  bool pausedByPopup_ = false;
  std::uint64_t opening_ = 0;  // bumps at every opening, so late callbacks of an earlier one do nothing
  Engine::Event<>::Token won3_ = 0, failed3_ = 0, won4_ = 0, failed4_ = 0;
  bool subscribed_ = false;
};
