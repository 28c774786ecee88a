/*
 * Builds the screen of one shown ad and runs its countdown. Open creates the canvas, fills in the
 * component's fields and draws once; after that Update adds up frame time and Refresh turns the
 * sum into the bar, the number and the status line. Close and Dismiss share closed_, so whichever
 * comes first ends the screen and the other then does nothing. Close passes an outcome to the
 * handler, while Dismiss drops the handler uncalled.
 */
#include "StandIn/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Runtime/Time.h"
#include "StandIn/StandInLook.h"

namespace Sdk {
namespace {

// A rect pinned to a top corner of its parent (anchor and pivot there), `inset` from the edges.
Engine::RectTransform* PinTop(Engine::RectTransform* rt, float anchorX, Engine::Vector2 inset) {
  rt->SetAnchorMin({anchorX, 1.0f});
  rt->SetAnchorMax({anchorX, 1.0f});
  rt->SetPivot({anchorX, 1.0f});
  // The inset points inwards from either corner: with kCornerInset a left pin (anchorX 0) lands at
  // (28, -36) and a right pin (anchorX 1) at (-28, -36).
  rt->SetAnchoredPosition({anchorX < 0.5f ? inset.x : -inset.x, -inset.y});
  return rt;
}

constexpr Engine::Vector2 kCornerInset{28.0f, 36.0f};
constexpr Engine::Vector2 kCardSize{600.0f, 560.0f};
constexpr float kBarWidth = 480.0f;
constexpr float kBarHeight = 14.0f;

}  // namespace

std::string AdScreen::KindLabel(const SimulatedAdNetwork::ScreenAd& ad) {
  // The unit's kind is tested before the format, so a rewarded unit keeps its label whatever its
  // Format string says.
  if (ad.Kind == SimulatedAdNetwork::UnitKind::Rewarded) return "Rewarded video";
  if (ad.Format == "APP_OPEN") return "App-open ad";
  return "Interstitial";
}

AdScreen* AdScreen::Open(Engine::GameObject* parent, const std::string& networkName,
                         const SimulatedAdNetwork::ScreenAd& ad, ClosedHandler onClosed) {
  Engine::Canvas* canvas = StandInLook::MakeCanvas("AdScreen", parent, StandInLook::AdScreenSortingOrder);
  Engine::GameObject* root = canvas->gameObject();
  auto* screen = root->AddComponent<AdScreen>();
  screen->networkName_ = networkName;
  screen->unitId_ = ad.UnitId;
  screen->serial_ = ad.Serial;
  screen->rewarded_ = ad.Kind == SimulatedAdNetwork::UnitKind::Rewarded;
  screen->onClosed_ = std::move(onClosed);

  // The backdrop takes every tap, as an ad over the whole screen does.
  StandInLook::MakeFill("Backdrop", root)->gameObject()->AddComponent<Engine::Image>()->SetColor(StandInLook::Ink);

  Engine::Image* badge = StandInLook::MakePanel("AdBadge", root, {0.0f, 0.0f}, {84.0f, 52.0f}, StandInLook::Gold);
  PinTop(badge->rectTransform(), 0.0f, kCornerInset);
  StandInLook::MakeLabel("Label", badge->gameObject(), "Ad", {0.0f, 0.0f}, {84.0f, 52.0f}, 30, StandInLook::Ink);

  Engine::Button* close = StandInLook::MakeButton("Close", root, "Close", {0.0f, 0.0f}, {150.0f, 64.0f},
                                                  StandInLook::PanelLight);
  auto* closeRect = close->gameObject()->GetComponent<Engine::RectTransform>();
  PinTop(closeRect, 1.0f, kCornerInset);
  screen->closeButton_ = closeRect;
  // The click handler goes through a Ref instead of the raw pointer, so a click that finds the
  // screen gone does nothing.
  Engine::Ref<AdScreen> self(screen);
  close->onClick().Add([self] {
    if (AdScreen* s = self.Get()) s->Close();
  });

  Engine::GameObject* card =
      StandInLook::MakePanel("Card", root, {0.0f, 40.0f}, kCardSize, StandInLook::Panel)->gameObject();
  StandInLook::MakeLabel("Kind", card, KindLabel(ad), {0.0f, 200.0f}, {560.0f, 64.0f}, 44, StandInLook::White);
  StandInLook::MakeLabel("Source", card, networkName + " \xC2\xB7 " + ad.UnitId, {0.0f, 140.0f}, {560.0f, 40.0f}, 24,
                         StandInLook::Muted);
  screen->countdown_ =
      StandInLook::MakeLabel("Countdown", card, "", {0.0f, 10.0f}, {560.0f, 150.0f}, 120, StandInLook::Gold);

  auto* track = StandInLook::MakeRect("Track", card, {0.0f, -110.0f}, {kBarWidth, kBarHeight});
  track->gameObject()->AddComponent<Engine::Image>()->SetColor(StandInLook::Ink);
  auto* bar = StandInLook::MakeFill("Bar", track->gameObject())->gameObject()->AddComponent<Engine::Image>();
  bar->SetType(Engine::ImageType::Filled);
  bar->SetFillMethod(Engine::FillMethod::Horizontal);
  bar->SetColor(StandInLook::Gold);
  bar->SetRaycastTarget(false);
  screen->progress_ = bar;

  screen->status_ =
      StandInLook::MakeLabel("Status", card, "", {0.0f, -190.0f}, {560.0f, 80.0f}, 28, StandInLook::White);
  // shownSeconds_ starts at -1, which no countdown value equals, so this first call writes both
  // texts; the screen opens showing 5 instead of empty labels.
  screen->Refresh();
  return screen;
}

float AdScreen::remainingSeconds() const {
  return static_cast<float>(std::max(static_cast<double>(CountdownSeconds) - elapsed_, 0.0));
}

bool AdScreen::countdownDone() const {
  // The tolerance lets a sum of frame times that ends a hair below 5 count as finished. Refresh
  // and Close both ask here, so the text "Done" and the outcome WatchedToEnd agree.
  return elapsed_ + Engine::Time::Epsilon >= static_cast<double>(CountdownSeconds);
}

void AdScreen::Update() {
  if (closed_) return;
  // Capped at the countdown's length, so one long frame cannot push the bar's fill above 1.
  elapsed_ = std::min(elapsed_ + static_cast<double>(Engine::Time::unscaledDeltaTime()),
                      static_cast<double>(CountdownSeconds));
  Refresh();
}

void AdScreen::Refresh() {
  // Rounded up, so a second stays on display until it has fully passed: 4.2 s left shows 5. Taking
  // Epsilon off first keeps a remainder a hair above 4 from showing 5.
  const int seconds = countdownDone() ? 0 : static_cast<int>(std::ceil(remainingSeconds() - Engine::Time::Epsilon));
  if (progress_) progress_->SetFillAmount(static_cast<float>(elapsed_ / CountdownSeconds));
  // The bar has already moved for this frame; the texts are set again only when the whole second
  // changes.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (countdown_) countdown_->SetText(seconds > 0 ? std::to_string(seconds) : "Done");
  if (!status_) return;
  if (rewarded_) {
    status_->SetText(seconds > 0 ? "Watch to the end for the reward.\nClosing now gives nothing."
                                 : "Reward earned. Close to collect it.");
  } else {
    status_->SetText(seconds > 0 ? "The ad ends in " + std::to_string(seconds) + " s." : "The ad has ended.");
  }
}

void AdScreen::Close() {
  if (closed_) return;
  closed_ = true;
  const ShowOutcome outcome = countdownDone() ? ShowOutcome::WatchedToEnd : ShowOutcome::ClosedEarly;
  // The handler is moved to a local and called last, when closed_ is set and the screen is on its
  // way out. A handler that calls back into Close or Dismiss therefore finds nothing left to do,
  // and the call does not depend on the screen's own field.
  ClosedHandler handler = std::move(onClosed_);
  onClosed_ = nullptr;
  Engine::Object::Destroy(gameObject());
  if (handler) handler(outcome);
}

void AdScreen::Dismiss() {
  if (closed_) return;
  closed_ = true;
  onClosed_ = nullptr;
  Engine::Object::Destroy(gameObject());
}

}  // namespace Sdk
