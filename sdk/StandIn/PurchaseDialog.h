#pragma once
#include <functional>
#include <string>

#include "Billing/BillingStore.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Button.h"

// The stand-in of the store's purchase sheet: "Confirm purchase", the product's title and
// localized price as the store lists them, and Buy and Cancel. Either button reports the
// player's choice once and removes the dialog; Dismiss removes it without a choice (the
// purchase was decided some other way). A product the store does not list shows its id and no
// price; the store then refuses it. Main thread only.
namespace Sdk {

class PurchaseDialog : public Engine::Script<PurchaseDialog> {
 public:
  // True: the player bought; false: cancelled.
  using DecidedHandler = std::function<void(bool bought)>;

  static PurchaseDialog* Open(Engine::GameObject* parent, const std::string& productId,
                              const BillingStore::Product* product, DecidedHandler onDecided);

  const std::string& productId() const { return productId_; }
  Engine::Button* buyButton() const { return buy_.Get(); }
  Engine::Button* cancelButton() const { return cancel_.Get(); }

  void Decide(bool bought);
  void Dismiss();

 private:
  std::string productId_;
  bool decided_ = false;
  DecidedHandler onDecided_;
  Engine::Ref<Engine::Button> buy_;
  Engine::Ref<Engine::Button> cancel_;
};

}  // namespace Sdk
