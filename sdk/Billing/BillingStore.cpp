#include "Billing/BillingStore.h"

#include <algorithm>
#include <utility>

#include "AdNetwork/MainThreadQueue.h"

namespace Sdk {

BillingStore& BillingStore::Get() {
  static BillingStore store;
  // First reached from the main thread: from then on the answers queue for it.
  static const bool queued = (MainThreadQueue::Install(), true);
  (void)queued;
  return store;
}

const char* BillingStore::ReasonName(FailureReason reason) {
  switch (reason) {
    case FailureReason::UserCancelled: return "UserCancelled";
    case FailureReason::PaymentDeclined: return "PaymentDeclined";
    case FailureReason::ProductUnavailable: return "ProductUnavailable";
    case FailureReason::ServiceUnavailable: return "ServiceUnavailable";
    case FailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

void BillingStore::Connect(Listener* listener) {
  listener_ = listener;
  if (connectFails_) {
    connected_ = false;
    MainThreadQueue::Post([this] {
      if (listener_) listener_->OnStoreConnectFailed("billing service unavailable");
    });
    return;
  }
  connected_ = true;
  MainThreadQueue::Post([this] {
    if (listener_) listener_->OnStoreConnected();
  });
  // Purchases paid for but never acknowledged come again with the connection.
  for (const Purchase& purchase : purchases_) {
    if (!IsAcknowledged(purchase.TransactionId)) Redeliver(purchase.TransactionId);
  }
}

void BillingStore::Disconnect() {
  listener_ = nullptr;
  connected_ = false;
}

void BillingStore::FetchProducts(const std::vector<std::string>& productIds) {
  std::vector<Product> found;
  if (connected_) {
    for (const Product& product : products_) {
      if (std::find(productIds.begin(), productIds.end(), product.ProductId) != productIds.end()) found.push_back(product);
    }
  }
  MainThreadQueue::Post([this, found = std::move(found)] {
    if (listener_) listener_->OnProductsFetched(found);
  });
}

bool BillingStore::StartPurchase(const std::string& productId) {
  if (!connected_ || flowOpen_) return false;
  flowOpen_ = true;
  ++flows_;
  switch (decision_) {
    case Decision::Confirm: Confirm(productId); break;
    case Decision::Cancel: Fail(productId, FailureReason::UserCancelled); break;
    case Decision::Fail: Fail(productId, failureReason_); break;
    case Decision::Hold: held_ = productId; break;
  }
  return true;
}

void BillingStore::Confirm(const std::string& productId) {
  flowOpen_ = false;
  auto known = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.ProductId == productId; });
  if (known == products_.end() || !known->AvailableToPurchase) {
    Fail(productId, FailureReason::ProductUnavailable);
    return;
  }
  Purchase purchase{"txn-" + std::to_string(++lastTransaction_), productId};
  purchases_.push_back(purchase);
  MainThreadQueue::Post([this, purchase] {
    if (listener_) listener_->OnPurchaseConfirmed(purchase);
  });
}

void BillingStore::Fail(const std::string& productId, FailureReason reason) {
  flowOpen_ = false;
  MainThreadQueue::Post([this, productId, reason] {
    if (listener_) listener_->OnPurchaseFailed(productId, reason);
  });
}

void BillingStore::ConfirmHeld() {
  if (!held_) return;
  std::string productId = std::move(*held_);
  held_.reset();
  Confirm(productId);
}

void BillingStore::CancelHeld() { FailHeld(FailureReason::UserCancelled); }

void BillingStore::FailHeld(FailureReason reason) {
  if (!held_) return;
  std::string productId = std::move(*held_);
  held_.reset();
  Fail(productId, reason);
}

const BillingStore::Purchase* BillingStore::FindPurchase(const std::string& transactionId) const {
  auto it = std::find_if(purchases_.begin(), purchases_.end(), [&](const Purchase& p) { return p.TransactionId == transactionId; });
  return it == purchases_.end() ? nullptr : &*it;
}

void BillingStore::Redeliver(const std::string& transactionId) {
  const Purchase* purchase = FindPurchase(transactionId);
  if (!purchase) return;
  MainThreadQueue::Post([this, copy = *purchase] {
    if (listener_) listener_->OnPurchaseConfirmed(copy);
  });
}

void BillingStore::Acknowledge(const std::string& transactionId) {
  if (FindPurchase(transactionId)) acknowledged_.insert(transactionId);
}

const BillingStore::Product* BillingStore::FindProduct(const std::string& productId) const {
  auto it = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.ProductId == productId; });
  return it == products_.end() ? nullptr : &*it;
}

void BillingStore::AddProduct(const Product& product) {
  auto it = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.ProductId == product.ProductId; });
  if (it != products_.end()) {
    *it = product;
  } else {
    products_.push_back(product);
  }
}

void BillingStore::Reset() { *this = BillingStore(); }

}  // namespace Sdk
