#pragma once
// The button of every screen. A click is accepted only while input is not locked, and an
// accepted click locks all input for ClickLockSeconds, so a second tap on any button that
// soon is ignored. An accepted click gives the light haptic pulse and the click sound, tells
// the tutorial a button was pressed, then raises hapticOnClick (or OnLongClick after a press
// of more than LongClickSeconds, when one is set). The base button's own click is never
// raised by a tap.
//
// A button bound to a store product (BindProduct) buys it when clicked and shows its price in
// priceTxt once the store knows the product; until then, and for a product the catalogue or
// the store does not know, the price text stays hidden. Every enabled button listens for the
// store becoming ready, bound or not.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Core/Ref.h"
#include "Entities/PurchaseEntities.h"
#include "Runtime/Event.h"
#include "UI/Button.h"
#include "UI/Text.h"

class HapticButton : public Engine::Script<HapticButton, Engine::Button> {
 public:
  enum class SoundType { Go = 0, Back = 1 };
  // Receives the bound product's localized price.
  using PriceListener = std::function<void(double price)>;

  // The click event. Listeners wired by the scene (AddSceneListener: the event's wired
  // listeners, see Engine::Event) stay for the button's life; those added by code (Add) are dropped together by RemoveCodeListeners, which is how
  // a store binding replaces whatever code had put on the button. A copy (a cloned button)
  // keeps only the scene's listeners: code listeners belong to the object they were added for.
  class ClickEvent {
   public:
    using Token = Engine::Event<>::Token;

    ClickEvent() = default;
    ClickEvent(const ClickEvent& other);
    ClickEvent& operator=(const ClickEvent& other);

    Token Add(std::function<void()> listener);
    Token AddSceneListener(std::function<void()> listener);
    bool Remove(Token token);
    void RemoveCodeListeners();
    std::size_t Count() const { return event_.Count(); }
    void Raise() const { event_.Raise(); }

   private:
    void DropCodeListeners();

    Engine::Event<> event_;
    std::vector<Token> codeTokens_;
  };

  static constexpr float LongClickSeconds = 1.0f;
  static constexpr float ClickLockSeconds = 0.25f;

  HapticButton() = default;
  // A clone starts unbound: the binding, like the code listeners it put on the click, belongs
  // to the button it was made for.
  HapticButton(const HapticButton& other);

  SoundType soundType() const { return soundType_; }
  void SetSoundType(SoundType type) { soundType_ = type; }
  Engine::Text* priceTxt() const { return priceTxt_.Get(); }
  void SetPriceTxt(Engine::Text* text) { priceTxt_ = text; }
  ClickEvent& hapticOnClick() { return hapticOnClick_; }
  // Replaces the click after a long press; none by default.
  std::function<void()> OnLongClick;
  double PressTime() const { return pressTime_; }

  // Binds the button to a store product: its code listeners give way to the purchase, the
  // price text is hidden and then shown when the store already knows the product. `onPrice`
  // may be empty.
  void BindProduct(const std::string& productId, PriceListener onPrice = {});
  // Looks the bound product up again and shows its price when the store is ready and knows it.
  void RefreshPrice();
  // The click listener of a bound button: starts the purchase of the bound catalogue entry.
  void PurchaseBoundProduct();
  // The store-initialized listener: refreshes the price when the store's products are available.
  void HandleStoreReady(bool available);

  // Empty while unbound.
  const std::string& BoundProductId() const { return boundProductId_; }
  // The catalogue entry of the bound product; empty while unbound or for an unknown id.
  const std::optional<PurchaseEntity>& BoundEntity() const { return boundEntity_; }
  const PriceListener& OnPrice() const { return onPrice_; }

  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SoundType soundType_ = SoundType::Go;
  Engine::Ref<Engine::Text> priceTxt_;
  ClickEvent hapticOnClick_;
  double pressTime_ = 0.0;
  std::string boundProductId_;
  std::optional<PurchaseEntity> boundEntity_;
  PriceListener onPrice_;
  std::optional<Engine::Event<bool>::Token> storeReadyToken_;
};
