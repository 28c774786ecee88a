/*
 * Shows and hides the loading overlay against engine time. ShowSplash stamps the start, HideSplash
 * either hides or leaves a pending flag, and Update moves the fill and carries out the pending
 * hide.
 */
#include "Main/SplashCanvas.h"

#include "Runtime/Time.h"

void SplashCanvas::Awake() { DontDestroyOnLoad(gameObject()); }

void SplashCanvas::ShowSplash(bool game) {
  if (Engine::GameObject* art = SplashGame.Get()) art->SetActive(game);
  shownTime = Engine::Time::time();
  // Drops a hide still waiting from an earlier show, which would otherwise take this one down.
  hidePending = false;
  if (Engine::Image* fill = splashImage.Get()) fill->SetFillAmount(0.0f);
  SetShown(true);
}

void SplashCanvas::HideSplash() {
  // Shown at 10.0 and asked to hide at 10.4, the overlay stays until the first Update past 11.0.
  if (ShownSeconds() < MinimumShownSeconds) {
    hidePending = true;
    return;
  }
  SetShown(false);
}

bool SplashCanvas::IsShown() const {
  const Engine::GameObject* shown = overlay.Get();
  return shown != nullptr && shown->activeSelf();
}

void SplashCanvas::Update() {
  if (!IsShown()) return;
  // The image clamps the fill to 0..1.
  if (Engine::Image* fill = splashImage.Get()) fill->SetFillAmount(static_cast<float>(ShownSeconds()));
  if (hidePending && ShownSeconds() > MinimumShownSeconds) {
    hidePending = false;
    SetShown(false);
  }
}

void SplashCanvas::SetShown(bool shown) {
  if (Engine::GameObject* target = overlay.Get()) target->SetActive(shown);
}

double SplashCanvas::ShownSeconds() const { return Engine::Time::time() - shownTime; }
