#pragma once
// The popup after a lost battle while revives remain: a countdown on real time (not the game
// speed), a revive by rewarded video, or giving up. The countdown runs from the showing to the
// first of: time out (the run is lost), the video button, the close button, the hiding. A video
// that is not watched to the end leaves the popup open with the countdown stopped.
#include <cstdint>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/Text.h"

class ReviveGame : public Engine::Script<ReviveGame> {
 public:
  // The countdown's format: the whole seconds left plus one.
  static constexpr const char* CountdownFormat = "{}";

  ReviveGame() = default;
  ReviveGame(const ReviveGame&) = default;

  Engine::Ref<Engine::Text> countdownTxt;
  Engine::Ref<Engine::Image> countdownSliderImg;
  Engine::Ref<Engine::Button> btnReviveWithAds;
  float countdownTime = 5.0f;

  // Activates the popup (the countdown starts as it is enabled) and hides it.
  void Show();
  void Hide();

  void OnContinueWithWatchVideoButtonPressed();
  void OnCloseButtonPressed();

  float TimeLeft() const { return timeLeft_; }
  bool IsCountingDown() const { return isCountingDown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowCountdown();
  void OnVideoResult(bool rewarded);

  float timeLeft_ = 0.0f;
  bool isCountingDown_ = false;
  // A video was asked for since the showing; its reward counts only while this holds, so a
  // reward that arrives after the popup was closed revives nothing.
  bool isAwaitingVideo_ = false;
};
