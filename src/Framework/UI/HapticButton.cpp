/*
 * Adds click locking, haptic and sound feedback, long clicks and store purchases to a plain
 * button. An accepted click gives its feedback, informs the tutorial and then runs either the
 * long-click handler or the click event. BindProduct makes the click event start a purchase, and
 * RefreshPrice fills in the price at once or when the store reports ready. Listeners added from
 * code are tracked by token, so they can be dropped without touching the scene's own.
 */
#include "Framework/UI/HapticButton.h"

#include <algorithm>

#include "Framework/IAP/IAPManager.h"
#include "Framework/UI/InputManager.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/UI/UIFeedback.h"
#include "Main/AudioHandler.h"
#include "Main/TutorialManager.h"
#include "Runtime/Time.h"

// The event's own copy keeps only the wired (scene) listeners.
HapticButton::ClickEvent::ClickEvent(const ClickEvent& other) : event_(other.event_) {}

HapticButton::ClickEvent& HapticButton::ClickEvent::operator=(const ClickEvent& other) {
  // Self-assignment must be skipped, or clearing the tokens would leave live code listeners that
  // RemoveCodeListeners can no longer find.
  if (this != &other) {
    event_ = other.event_;
    codeTokens_.clear();
  }
  return *this;
}

HapticButton::ClickEvent::Token HapticButton::ClickEvent::Add(std::function<void()> listener) {
  const Token token = event_.Add(std::move(listener));
  codeTokens_.push_back(token);
  return token;
}

HapticButton::ClickEvent::Token HapticButton::ClickEvent::AddSceneListener(std::function<void()> listener) {
  // The token is not recorded in codeTokens_, which is why these listeners survive
  // RemoveCodeListeners.
  return event_.AddWired(std::move(listener));
}

bool HapticButton::ClickEvent::Remove(Token token) {
  std::erase(codeTokens_, token);
  return event_.Remove(token);
}

void HapticButton::ClickEvent::RemoveCodeListeners() { DropCodeListeners(); }

void HapticButton::ClickEvent::DropCodeListeners() {
  for (Token token : codeTokens_) event_.Remove(token);
  codeTokens_.clear();
}

// The store token is left out on purpose of ownership: it belongs to the source's subscription,
// and a copy holding it would cancel that subscription in its own OnEnable. The product binding is
// not carried over either, so a copy needs its own BindProduct call.
HapticButton::HapticButton(const HapticButton& other)
    : Engine::Script<HapticButton, Engine::Button>(other),
      OnLongClick(other.OnLongClick),
      soundType_(other.soundType_),
      priceTxt_(other.priceTxt_),
      hapticOnClick_(other.hapticOnClick_),
      pressTime_(other.pressTime_) {}

void HapticButton::OnEnable() {
  Engine::Button::OnEnable();
  // Drops a leftover subscription first, so enabling twice does not refresh the price twice per
  // store event.
  if (storeReadyToken_) IAPManager::RemoveStoreInitialized(*storeReadyToken_);
  Engine::Ref<HapticButton> self(this);
  storeReadyToken_ = IAPManager::AddStoreInitialized([self](bool available) {
    if (HapticButton* button = self.Get()) button->HandleStoreReady(available);
  });
}

void HapticButton::OnDisable() {
  Engine::Button::OnDisable();
  if (storeReadyToken_) IAPManager::RemoveStoreInitialized(*storeReadyToken_);
  storeReadyToken_.reset();
}

void HapticButton::OnPointerDown(Engine::PointerEventData& data) {
  Engine::Button::OnPointerDown(data);
  pressTime_ = Engine::Time::time();
}

void HapticButton::OnPointerClick(Engine::PointerEventData&) {
  // IsInteractable covers active, enabled and interactable; a refused click takes no lock.
  if (!IsInteractable() || !InputManager::Instance()->TryAcceptClick(ClickLockSeconds, true)) return;
  UIFeedback::Instance()->PlayLightPulse();
  // Both sound types play the one click.
  if (soundType_ == SoundType::Go || soundType_ == SoundType::Back) {
    if (AudioHandler* audio = AudioHandler::ExistingInstance()) audio->PlayClickSound();
  }
  if (TutorialManager* tutorial = TutorialManager::ExistingInstance()) tutorial->OnGuideTargetClick();
  // A long click replaces the normal one. A press of exactly LongClickSeconds still counts as
  // normal, and without a handler any press length raises the click event.
  if (OnLongClick && Engine::Time::time() - pressTime_ > static_cast<double>(LongClickSeconds)) {
    OnLongClick();
    return;
  }
  hapticOnClick_.Raise();
}

void HapticButton::BindProduct(const std::string& productId, PriceListener onPrice) {
  boundProductId_ = productId;
  onPrice_ = std::move(onPrice);
  // Rebinding must not stack purchases, so the earlier listener goes first. This removes every
  // listener added through Add, not just the one from a previous binding.
  hapticOnClick_.RemoveCodeListeners();
  Engine::Ref<HapticButton> self(this);
  hapticOnClick_.Add([self] {
    if (HapticButton* button = self.Get()) button->PurchaseBoundProduct();
  });
  // Hidden until RefreshPrice has a real price to show.
  if (priceTxt_) UIExtentions::Hide(priceTxt_.Get());
  RefreshPrice();
}

void HapticButton::RefreshPrice() {
  // Only a bound button asks the store's manager; an unbound one must not bring it up.
  IAPManager* iap = boundProductId_.empty() ? nullptr : IAPManager::ExistingInstance();
  const PurchaseEntity* entity = iap ? iap->GetPurchaseEntity(boundProductId_) : nullptr;
  // Kept as a copy and set before the store check, so the row is known even while no price can be
  // shown. An unknown product clears it, and taps then buy nothing.
  boundEntity_ = entity ? std::optional<PurchaseEntity>(*entity) : std::nullopt;
  if (!boundEntity_ || !iap->IsStoreReady()) return;
  const IAPManager::Product* product = iap->GetProduct(boundEntity_->ProductId);
  if (!product) return;
  if (Engine::Text* text = priceTxt_.Get()) {
    UIExtentions::Show(text);
    text->SetText(product->LocalizedPrice);
  }
  if (onPrice_) {
    std::string currency;
    onPrice_(iap->GetPrice(boundEntity_->ProductId, currency));
  }
}

void HapticButton::PurchaseBoundProduct() {
  if (!boundEntity_) return;
  IAPManager* iap = IAPManager::ExistingInstance();
  if (!iap) return;
  // The purchase goes on by itself; whatever it throws is reported, not handed to the click.
  const PurchaseEntity row = *boundEntity_;
  Engine::GuardedInvoke("HapticButton purchase", [iap, &row] { iap->StartPurchase(row); });
}

void HapticButton::HandleStoreReady(bool available) {
  if (available) RefreshPrice();
}
