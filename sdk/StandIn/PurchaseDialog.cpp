/*
 * Builds the purchase dialog and reports the player's choice. Open lays out veil, rim, card and
 * buttons, and both buttons lead to Decide, with true for Buy and false for Cancel. Decide and
 * Dismiss share decided_, so the first of them settles the dialog and later calls do nothing.
 */
#include "StandIn/PurchaseDialog.h"

#include <utility>

#include "Core/GameObject.h"
#include "Core/Object.h"
#include "StandIn/StandInLook.h"

namespace Sdk {
namespace {

constexpr Engine::Vector2 kCardSize{580.0f, 440.0f};
constexpr Engine::Vector2 kButtonSize{230.0f, 84.0f};
// Added on both sides of the card, so a 580 x 440 card gets a rim of 588 x 448.
constexpr float kRim = 4.0f;

}  // namespace

PurchaseDialog* PurchaseDialog::Open(Engine::GameObject* parent, const std::string& productId,
                                     const BillingStore::Product* product, DecidedHandler onDecided) {
  Engine::Canvas* canvas =
      StandInLook::MakeCanvas("PurchaseDialog", parent, StandInLook::PurchaseDialogSortingOrder);
  Engine::GameObject* root = canvas->gameObject();
  auto* dialog = root->AddComponent<PurchaseDialog>();
  dialog->productId_ = productId;
  dialog->onDecided_ = std::move(onDecided);

  // The game stays visible, dimmed, and takes no taps while the dialog is open.
  StandInLook::MakeFill("Veil", root)->gameObject()->AddComponent<Engine::Image>()->SetColor(StandInLook::Veil);
  // A light rim keeps the card apart from a dark game behind it.
  StandInLook::MakePanel("Rim", root, {0.0f, 0.0f}, kCardSize + Engine::Vector2(2.0f * kRim), StandInLook::PanelLight);
  Engine::GameObject* card =
      StandInLook::MakePanel("Card", root, {0.0f, 0.0f}, kCardSize, StandInLook::Panel)->gameObject();
  StandInLook::MakeLabel("Heading", card, "Confirm purchase", {0.0f, 160.0f}, {520.0f, 50.0f}, 30,
                         StandInLook::Muted);
  // product may be null, here and for the price below: the title falls back to the id and the
  // price stays empty. The product is read only during this call; the dialog keeps its own copy of
  // the id, not the pointer.
  Engine::Text* title = StandInLook::MakeLabel("Title", card, product ? product->Title : productId, {0.0f, 80.0f},
                                               {520.0f, 100.0f}, 40, StandInLook::White);
  // Store titles vary in length; wrapping lets a long one use the height of its 520 x 100 box.
  title->SetWrapping(true);
  StandInLook::MakeLabel("Price", card, product ? product->LocalizedPrice : "", {0.0f, -20.0f}, {520.0f, 70.0f}, 52,
                         StandInLook::Gold);

  Engine::Ref<PurchaseDialog> self(dialog);
  Engine::Button* cancel = StandInLook::MakeButton("Cancel", card, "Cancel", {-135.0f, -140.0f}, kButtonSize,
                                                   StandInLook::Locked);
  cancel->onClick().Add([self] {
    if (PurchaseDialog* d = self.Get()) d->Decide(false);
  });
  Engine::Button* buy =
      StandInLook::MakeButton("Buy", card, "Buy", {135.0f, -140.0f}, kButtonSize, StandInLook::Confirm);
  buy->onClick().Add([self] {
    if (PurchaseDialog* d = self.Get()) d->Decide(true);
  });
  dialog->cancel_ = cancel;
  dialog->buy_ = buy;
  return dialog;
}

void PurchaseDialog::Decide(bool bought) {
  if (decided_) return;
  decided_ = true;
  // Taken out of the field before the call, so a handler that reaches Decide or Dismiss again
  // cannot run a second time.
  DecidedHandler handler = std::move(onDecided_);
  onDecided_ = nullptr;
  Engine::Object::Destroy(gameObject());
  if (handler) handler(bought);
}

// For a purchase settled elsewhere: the handler is dropped uncalled, so the store gets neither a
// confirm nor a cancel from this dialog.
void PurchaseDialog::Dismiss() {
  if (decided_) return;
  decided_ = true;
  onDecided_ = nullptr;
  Engine::Object::Destroy(gameObject());
}

}  // namespace Sdk
