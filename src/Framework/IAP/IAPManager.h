#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Billing/BillingStore.h"
#include "Entities/PurchaseEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/IAP/PurchaseOutcome.h"
#include "Routines/Routine.h"
#include "Runtime/Event.h"

// The game's window on the billing store: the catalogue (store product id -> purchase row),
// whether the store is ready to show prices, the store's products and prices, and the purchase
// flow, one purchase at a time.
//
// A purchase is granted only on the store's confirmation of a catalogue product, once per
// transaction (a repeated confirmation grants nothing more), by the first of the shop, the
// battle pass and the activities (each asked only when it is up) that records the row's id.
// The grant, the transaction's mark, PurchaseCount and PrevPurchaseTime reach the store in one
// forced persist; only when that is on disk is the store told (acknowledged). The purchase in flight ends on every
// outcome, with PurchaseEnded raised for the waiting screen; a store that stays silent ends it
// after the build's purchase time-out. PurchaseStarted only announces the start: it grants
// nothing. Store answers arrive on the main thread.
class IAPManager : public SingletonComponent<IAPManager> {
 public:
  using Product = Sdk::BillingStore::Product;
  using StoreInitializedEvent = Engine::Event<bool>;
  using PurchaseStartedEvent = Engine::Event<const PurchaseEntity&>;
  using PurchaseEndedEvent = Engine::Event<const std::string&, PurchaseOutcome>;
  using Token = std::uint64_t;

  IAPManager();
  IAPManager(const IAPManager&) = delete;
  IAPManager& operator=(const IAPManager&) = delete;
  ~IAPManager() override;

  void BuildCatalogue();
  // Builds the catalogue first when needed; null for an empty or unknown id.
  const PurchaseEntity* GetPurchaseEntity(const std::string& productId);
  std::vector<const PurchaseEntity*> GetAllPurchaseEntities();
  // Connected, products fetched, at least one product known.
  bool IsStoreReady() const;
  const Product* GetProduct(const std::string& productId) const;
  // The localized price and its ISO currency; 0 and the build's default currency without a product.
  double GetPrice(const std::string& productId, std::string& currency) const;
  void StartPurchase(const PurchaseEntity& row);
  bool IsPurchaseInProgress() const { return purchaseInProgress_; }

  static Token AddStoreInitialized(StoreInitializedEvent::Handler handler) { return storeInitialized_.Add(std::move(handler)); }
  static void RemoveStoreInitialized(Token token) { storeInitialized_.Remove(token); }
  static Token AddPurchaseStarted(PurchaseStartedEvent::Handler handler) { return purchaseStarted_.Add(std::move(handler)); }
  static void RemovePurchaseStarted(Token token) { purchaseStarted_.Remove(token); }
  static Token AddPurchaseEnded(PurchaseEndedEvent::Handler handler) { return purchaseEnded_.Add(std::move(handler)); }
  static void RemovePurchaseEnded(Token token) { purchaseEnded_.Remove(token); }

  // --- the store's answers (through its listener) ---
  void OnStoreConnected();
  void OnStoreConnectFailed(const std::string& reason);
  void OnProductsFetched(const std::vector<Product>& products);
  void OnPurchaseConfirmed(const Sdk::BillingStore::Purchase& purchase);
  void OnPurchaseFailed(const std::string& productId, Sdk::BillingStore::FailureReason reason);

  // Whether a transaction was already granted (kept in the preference store).
  bool WasHandled(const std::string& transactionId);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  class StoreListener;

  bool GrantOnce(const PurchaseEntity& row, const std::string& transactionId);
  void EndPurchase(const std::string& productId, PurchaseOutcome outcome);
  Engine::Routine TimeOut(std::string productId, double seconds);
  void LoadHandled();
  void RememberHandled(const std::string& transactionId);

  std::map<std::string, PurchaseEntity> catalogue_;
  std::vector<std::string> catalogueOrder_;
  bool catalogueBuilt_ = false;
  bool storeConnected_ = false;
  bool productsFetched_ = false;
  std::map<std::string, Product> products_;
  bool purchaseInProgress_ = false;
  std::string purchaseProduct_;  // the product of the purchase in flight
  Engine::Coroutine timeout_;
  std::unique_ptr<StoreListener> listener_;
  bool handledLoaded_ = false;
  std::deque<std::string> handled_;

  static inline StoreInitializedEvent storeInitialized_;
  static inline PurchaseStartedEvent purchaseStarted_;
  static inline PurchaseEndedEvent purchaseEnded_;
};
