#include "Main/TutorialManager.h"

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Framework/UI/GuideMask.h"
#include "Framework/UI/InputManager.h"
#include "Framework/UI/UIExtentions.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/Text.h"

namespace {
void HideGuideMask() {
  if (GuideMask* mask = GuideMask::Self()) mask->Hide();
}

Engine::RectTransform* MakeRect(const char* name, Engine::GameObject* parent) {
  return Engine::GameObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
}

void Stretch(Engine::RectTransform* rect, float inset) {
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetOffsetMin({inset, inset});
  rect->SetOffsetMax({-inset, -inset});
}

// A white, centred, wrapping text that never takes a tap.
Engine::Text* MakeText(Engine::RectTransform* rect, int fontSize) {
  auto* text = rect->gameObject()->AddComponent<Engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetWrapping(true);
  text->SetColor(Engine::Colors::White);
  text->SetRaycastTarget(false);
  return text;
}
}  // namespace

void TutorialManager::ResetGuides() {
  pendingGuide_ = nullptr;
  tapContinuation_ = nullptr;
  guideShown_ = false;
  HideGuideMask();
  HideHint();
  if (Engine::GameObject* layer = tapLayer_.Get()) layer->SetActive(false);
  ++resets_;
  UnlockInput();
}

void TutorialManager::OnGuideTargetClick() {
  HideGuideMask();
  // Taken first: the step may set the next one.
  Continuation next = std::move(pendingGuide_);
  pendingGuide_ = nullptr;
  if (next) next();
}

// The views are built and placed within the call, so there is no time in which a tap could reach
// a half-placed view: no lock is taken, and none in force (a button's click lock, a held guide
// lock) is released by showing them.
void TutorialManager::ShowTapText(const std::string& textTag, float x, float y, Continuation continuation) {
  tapContinuation_ = std::move(continuation);
  EnsureTapText();
  tapLayer_->SetActive(true);
  tapText_->rectTransform()->SetAnchoredPosition({x, y});
  UIExtentions::SetLocalizedTag(tapText_.Get(), textTag);
}

void TutorialManager::ShowHint(const std::string& textTag, float x, float y) {
  hintShown_ = true;
  EnsureHintText();
  hint_->SetActive(true);
  hint_->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({x, y});
  UIExtentions::SetLocalizedTag(hintText_.Get(), textTag);
}

void TutorialManager::HideHint() {
  if (!hintShown_) return;
  hintShown_ = false;
  if (Engine::GameObject* hint = hint_.Get()) hint->SetActive(false);
}

bool TutorialManager::IsTapTextShown() const {
  const Engine::GameObject* layer = tapLayer_.Get();
  return layer && layer->activeSelf();
}

void TutorialManager::OnTapTextClick() {
  if (Engine::GameObject* layer = tapLayer_.Get()) layer->SetActive(false);
  // Taken first: the continuation may show the next tap text.
  Continuation next = std::move(tapContinuation_);
  tapContinuation_ = nullptr;
  if (next) next();
}

Engine::Canvas* TutorialManager::EnsureOverlay() {
  if (Engine::Canvas* overlay = overlay_.Get()) return overlay;
  Engine::GameObject* host = Engine::GameObject::Create(OverlayName, gameObject());
  auto* overlay = host->AddComponent<Engine::Canvas>(Engine::CanvasSettings{.sortingOrder = OverlaySortingOrder});
  // Sized now, not at the next draw: a tap in the coming frame's input must find the layer.
  overlay->FitToScreen();
  overlay_ = overlay;
  return overlay;
}

void TutorialManager::EnsureTapText() {
  if (tapLayer_ && tapText_) return;
  Engine::RectTransform* layer = MakeRect("TapText", EnsureOverlay()->gameObject());
  Stretch(layer, 0.0f);
  layer->gameObject()->AddComponent<Engine::Image>()->SetColor(TapLayerColor);
  auto* button = layer->gameObject()->AddComponent<Engine::Button>();
  button->SetTransition(Engine::SelectableTransition::None);
  Engine::Ref<TutorialManager> self(this);
  button->onClick().Add([self] {
    if (TutorialManager* manager = self.Get()) manager->OnTapTextClick();
  });
  Engine::RectTransform* textRect = MakeRect("Text", layer->gameObject());
  textRect->SetSizeDelta({TapTextWidth, TapTextHeight});
  tapText_ = MakeText(textRect, TapTextFontSize);
  tapLayer_ = layer->gameObject();
  tapLayer_->SetActive(false);
}

void TutorialManager::EnsureHintText() {
  if (hint_ && hintText_) return;
  Engine::RectTransform* panel = MakeRect("Hint", EnsureOverlay()->gameObject());
  panel->SetSizeDelta({HintWidth, HintHeight});
  auto* back = panel->gameObject()->AddComponent<Engine::Image>();
  back->SetColor(HintBackColor);
  back->SetRaycastTarget(false);
  Engine::RectTransform* textRect = MakeRect("Text", panel->gameObject());
  Stretch(textRect, HintPadding);
  hintText_ = MakeText(textRect, HintFontSize);
  hint_ = panel->gameObject();
  hint_->SetActive(false);
}

void TutorialManager::UnlockInput() {
  if (InputManager* input = InputManager::ExistingInstance()) input->UnlockInput();
}
