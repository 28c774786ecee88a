#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Sdk {

// The platform's billing store: connect with a listener, fetch the products of a list of ids
// (localized price text, price in micros, ISO currency, available flag), buy one product at a
// time, and acknowledge a confirmed purchase. A purchase the app has not acknowledged is
// delivered again at the next connect, as the real store does, so a crash between payment and
// grant loses nothing.
//
// Every answer reaches the listener through the main-thread queue, next frame. How a purchase
// ends is decided by the stand-in's decision: confirm, cancel or fail it at once, or hold it
// until someone decides (a confirm dialog, or a test) through ConfirmHeld / CancelHeld /
// FailHeld. Tests also script a failed connect and re-deliver a confirmation (Redeliver).
class BillingStore {
 public:
  struct Product {
    std::string ProductId;
    std::string Title;
    std::string LocalizedPrice;  // as shown to the player, with its currency sign
    std::int64_t PriceMicros = 0;
    std::string IsoCurrencyCode;
    bool AvailableToPurchase = true;
  };
  struct Purchase {
    std::string TransactionId;
    std::string ProductId;
  };
  enum class FailureReason { UserCancelled, PaymentDeclined, ProductUnavailable, ServiceUnavailable, Unknown };
  enum class Decision { Confirm, Cancel, Fail, Hold };

  // What the app receives; each call arrives on the main thread.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void OnStoreConnected() = 0;
    virtual void OnStoreConnectFailed(const std::string& reason) = 0;
    virtual void OnProductsFetched(const std::vector<Product>& products) = 0;
    virtual void OnPurchaseConfirmed(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, FailureReason reason) = 0;
  };

  static BillingStore& Get();
  static const char* ReasonName(FailureReason reason);

  // The listener must stay alive until Disconnect (or until it is replaced).
  void Connect(Listener* listener);
  void Disconnect();
  bool IsConnected() const { return connected_; }
  // Answers with the known products among `productIds`, in the store's order.
  void FetchProducts(const std::vector<std::string>& productIds);
  // Starts the purchase flow; false (and nothing happens) when not connected or one is open.
  bool StartPurchase(const std::string& productId);
  void Acknowledge(const std::string& transactionId);
  bool IsAcknowledged(const std::string& transactionId) const { return acknowledged_.count(transactionId) != 0; }

  // --- the store's side, scripted by tests or driven by a confirm dialog ---
  void AddProduct(const Product& product);
  void SetConnectFails(bool fails) { connectFails_ = fails; }
  void SetDecision(Decision decision) { decision_ = decision; }
  void SetFailureReason(FailureReason reason) { failureReason_ = reason; }
  // The store's listing of a product; null when it sells none of that id.
  const Product* FindProduct(const std::string& productId) const;
  // The purchase waiting for a decision (Decision::Hold); none when nothing waits.
  const std::optional<std::string>& HeldProduct() const { return held_; }
  void ConfirmHeld();
  void CancelHeld();
  void FailHeld(FailureReason reason);
  // The confirmation of an earlier purchase arrives once more.
  void Redeliver(const std::string& transactionId);
  const std::vector<Purchase>& Purchases() const { return purchases_; }
  int PurchaseFlowCount() const { return flows_; }
  void Reset();

 private:
  void Confirm(const std::string& productId);
  void Fail(const std::string& productId, FailureReason reason);
  const Purchase* FindPurchase(const std::string& transactionId) const;

  Listener* listener_ = nullptr;
  bool connected_ = false;
  bool connectFails_ = false;
  Decision decision_ = Decision::Confirm;
  FailureReason failureReason_ = FailureReason::PaymentDeclined;
  std::optional<std::string> held_;
  bool flowOpen_ = false;
  int flows_ = 0;
  int lastTransaction_ = 0;
  std::vector<Product> products_;
  std::vector<Purchase> purchases_;
  std::set<std::string> acknowledged_;
};

}  // namespace Sdk
