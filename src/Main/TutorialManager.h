#pragma once
#include <functional>
#include <string>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"
#include "Math/Color.h"
#include "UI/Canvas.h"
#include "UI/Text.h"

// The tutorial guides: the hook every accepted button click calls (it hides the guide mask and
// runs the pending guide step), the tap-to-continue text and the hint text, and dropping every
// guide in progress (after a downloaded cloud copy replaced the record, no guide of the old
// record may go on).
//
// The tap text and the hint live on an overlay canvas of the manager's own, drawn above every
// screen and made under the manager's object on first use, so it goes along when that object is
// kept across scene loads. Positions are in the overlay's reference units from the screen's
// centre (y up). Texts are tags, translated through the localization manager and kept up to
// date on a language change. Main thread only.
class TutorialManager : public SingletonComponent<TutorialManager> {
 public:
  using Continuation = std::function<void()>;

  // Above every screen's canvas.
  static constexpr int OverlaySortingOrder = 1000;
  static constexpr const char* OverlayName = "TutorialOverlay";
  // The layer behind the tap text darkens the screen and takes the tap.
  static constexpr Engine::Color TapLayerColor{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr float TapTextWidth = 640.0f;
  static constexpr float TapTextHeight = 240.0f;
  static constexpr int TapTextFontSize = 44;
  static constexpr Engine::Color HintBackColor{0.0f, 0.0f, 0.0f, 0.7f};
  static constexpr float HintWidth = 600.0f;
  static constexpr float HintHeight = 120.0f;
  static constexpr float HintPadding = 16.0f;
  static constexpr int HintFontSize = 34;

  // Drops any pending guide step and tap continuation, hides the guide views (the tap text,
  // the hint) and the guide mask, and unlocks the input.
  void ResetGuides();
  // Called on every accepted click of every button: hides the guide mask when there is one, then
  // takes the pending continuation, clears it and runs it; with nothing pending it only hides.
  void OnGuideTargetClick();

  // Shows the tap text of `textTag` at (x, y) over a dim full-screen layer; the next tap
  // anywhere hides it and runs `continuation` (which replaces one still pending, unrun).
  void ShowTapText(const std::string& textTag, float x, float y, Continuation continuation);
  // Shows the hint of `textTag` at (x, y) until HideHint; it lets every tap through.
  void ShowHint(const std::string& textTag, float x, float y);
  // Hides the hint when it is shown; otherwise nothing.
  void HideHint();

  // The continuation the next accepted guide click runs.
  void SetPendingGuide(Continuation continuation) { pendingGuide_ = std::move(continuation); }
  bool HasPendingGuide() const { return static_cast<bool>(pendingGuide_); }
  bool HasPendingTap() const { return static_cast<bool>(tapContinuation_); }
  bool IsGuideShown() const { return guideShown_; }
  void SetGuideShown(bool shown) { guideShown_ = shown; }
  bool IsHintShown() const { return hintShown_; }
  bool IsTapTextShown() const;
  int ResetCount() const { return resets_; }

  // The overlay's views; null until first shown.
  Engine::Canvas* Overlay() const { return overlay_.Get(); }
  Engine::Text* TapText() const { return tapText_.Get(); }
  Engine::Text* HintText() const { return hintText_.Get(); }

 private:
  Engine::Canvas* EnsureOverlay();
  void EnsureTapText();
  void EnsureHintText();
  void OnTapTextClick();
  static void UnlockInput();

  Continuation pendingGuide_;
  Continuation tapContinuation_;
  bool guideShown_ = false;
  bool hintShown_ = false;
  int resets_ = 0;
  Engine::Ref<Engine::Canvas> overlay_;
  Engine::Ref<Engine::GameObject> tapLayer_;
  Engine::Ref<Engine::Text> tapText_;
  Engine::Ref<Engine::GameObject> hint_;
  Engine::Ref<Engine::Text> hintText_;
};
