/*
 * Runs in-app purchases from the purchase table to the granted goods. Awake builds the catalogue,
 * Start connects to the store, and the connection's answer triggers the product fetch that makes
 * the store ready. At most one purchase is in flight, and every way it can finish goes through
 * EndPurchase. Confirmations are handled apart from that state, since the store may deliver one
 * nobody is waiting for; the saved list of transaction ids keeps such a repeat from being granted
 * twice.
 */
#include "Framework/IAP/IAPManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "Core/Ref.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ServiceSettings.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Storage/PreferenceStore.h"

// Hands the store's answers to the manager while it lives; the store holds it by pointer.
class IAPManager::StoreListener final : public Sdk::BillingStore::Listener {
 public:
  // Holds the manager through a Ref and asks it anew in each callback, so an answer that finds no
  // manager is dropped.
  explicit StoreListener(IAPManager* owner) : owner_(owner) {}
  void OnStoreConnected() override {
    if (IAPManager* m = owner_.Get()) m->OnStoreConnected();
  }
  void OnStoreConnectFailed(const std::string& reason) override {
    if (IAPManager* m = owner_.Get()) m->OnStoreConnectFailed(reason);
  }
  void OnProductsFetched(const std::vector<Product>& products) override {
    if (IAPManager* m = owner_.Get()) m->OnProductsFetched(products);
  }
  void OnPurchaseConfirmed(const Sdk::BillingStore::Purchase& purchase) override {
    if (IAPManager* m = owner_.Get()) m->OnPurchaseConfirmed(purchase);
  }
  void OnPurchaseFailed(const std::string& productId, Sdk::BillingStore::FailureReason reason) override {
    if (IAPManager* m = owner_.Get()) m->OnPurchaseFailed(productId, reason);
  }

 private:
  Engine::Ref<IAPManager> owner_;
};

// Defined here, where StoreListener is a complete type, as the owning pointer to it needs.
IAPManager::IAPManager() = default;

IAPManager::~IAPManager() {
  // A listener still held means OnDestroy has not run. The store must let go of the raw pointer
  // before the member is freed.
  if (listener_) Sdk::BillingStore::Get().Disconnect();
}

void IAPManager::Awake() { BuildCatalogue(); }

void IAPManager::Start() {
  listener_ = std::make_unique<StoreListener>(this);
  Sdk::BillingStore::Get().Connect(listener_.get());
}

// Disconnects before freeing the listener, for the store points at it. The reset also keeps the
// destructor from disconnecting a second time.
void IAPManager::OnDestroy() {
  if (!listener_) return;
  Sdk::BillingStore::Get().Disconnect();
  listener_.reset();
}

// Runs once; later calls return at the flag, so each reader can call it first. The purchase table
// has to be loaded before the first call. The separate order list keeps the table order and leaves
// out repeated ids.
void IAPManager::BuildCatalogue() {
  if (catalogueBuilt_) return;
  catalogue_.clear();
  catalogueOrder_.clear();
  for (const PurchaseEntity& row : EntityManager::InstanceRef().TableOrEmpty<PurchaseEntities>().Data) {
    if (!catalogue_.emplace(row.ProductId, row).second) {
      DebugUtils::LogError("IAPManager: product id '" + row.ProductId + "' is repeated in the purchase table; the first row kept");
      continue;
    }
    catalogueOrder_.push_back(row.ProductId);
  }
  catalogueBuilt_ = true;
}

// The pointer leads into catalogue_, which is not changed after it is built, so it stays valid as
// long as the manager does.
const PurchaseEntity* IAPManager::GetPurchaseEntity(const std::string& productId) {
  BuildCatalogue();
  if (productId.empty()) return nullptr;
  auto it = catalogue_.find(productId);
  return it == catalogue_.end() ? nullptr : &it->second;
}

std::vector<const PurchaseEntity*> IAPManager::GetAllPurchaseEntities() {
  BuildCatalogue();
  std::vector<const PurchaseEntity*> rows;
  for (const auto& id : catalogueOrder_) rows.push_back(&catalogue_.at(id));
  return rows;
}

// A fetch that brought no products counts as answered but does not make the store ready.
bool IAPManager::IsStoreReady() const { return storeConnected_ && productsFetched_ && !products_.empty(); }

const IAPManager::Product* IAPManager::GetProduct(const std::string& productId) const {
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : &it->second;
}

// The store gives prices in millionths: 4990000 becomes 4.99. An unknown product gives 0 in the
// default currency.
double IAPManager::GetPrice(const std::string& productId, std::string& currency) const {
  const Product* product = GetProduct(productId);
  if (!product) {
    currency = ServiceSettings::Get().DefaultCurrency;
    return 0.0;
  }
  currency = product->IsoCurrencyCode;
  return static_cast<double>(product->PriceMicros) / 1'000'000.0;
}

void IAPManager::StartPurchase(const PurchaseEntity& row) {
  if (purchaseInProgress_) return;
  // Raised before the store is checked, so it reports an attempt. Listeners cannot count on a
  // matching purchaseEnded_, because the two returns below raise none.
  purchaseStarted_.Raise(row);
  if (!IsStoreReady()) return;
  const Product* product = GetProduct(row.ProductId);
  if (!product || !product->AvailableToPurchase) return;
  // Set before the store is called, because EndPurchase ignores any answer while no purchase is in
  // flight, including the immediate failure just below.
  purchaseInProgress_ = true;
  purchaseProduct_ = row.ProductId;
  if (!Sdk::BillingStore::Get().StartPurchase(row.ProductId)) {
    EndPurchase(row.ProductId, PurchaseOutcome::Failed);
    return;
  }
  timeout_ = StartCoroutine(TimeOut(row.ProductId, ServiceSettings::Get().PurchaseTimeoutSeconds));
}

// Takes the id by value: a coroutine's reference parameter could dangle once the caller has
// returned.
Engine::Routine IAPManager::TimeOut(std::string productId, double seconds) {
  co_await Engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  // Cleared first so that EndPurchase does not try to stop the very coroutine it is being called
  // from.
  timeout_ = {};
  if (!purchaseInProgress_) co_return;
  DebugUtils::LogWarning("IAPManager: the store did not answer the purchase of '" + productId + "' in time");
  // Ends only the waiting. A confirmation that comes later is still granted by
  // OnPurchaseConfirmed, and its own EndPurchase then does nothing unless the same product is in
  // flight again.
  EndPurchase(productId, PurchaseOutcome::TimedOut);
}

void IAPManager::EndPurchase(const std::string& productId, PurchaseOutcome outcome) {
  // An answer about another product (an old purchase told again) leaves the one in flight alone.
  if (!purchaseInProgress_ || productId != purchaseProduct_) return;
  if (timeout_) {
    StopCoroutine(timeout_);
    timeout_ = {};
  }
  // The state is cleared before the event is raised, so a listener may start the next purchase
  // from its handler.
  purchaseInProgress_ = false;
  purchaseProduct_.clear();
  purchaseEnded_.Raise(productId, outcome);
}

void IAPManager::OnStoreConnected() {
  storeConnected_ = true;
  BuildCatalogue();
  Sdk::BillingStore::Get().FetchProducts(catalogueOrder_);
}

void IAPManager::OnStoreConnectFailed(const std::string& reason) {
  storeConnected_ = false;
  DebugUtils::LogError("IAPManager: the store did not connect: " + reason);
  storeInitialized_.Raise(false);
}

void IAPManager::OnProductsFetched(const std::vector<Product>& products) {
  // Each fetch replaces the previous products completely.
  products_.clear();
  for (const Product& product : products) products_[product.ProductId] = product;
  productsFetched_ = true;
  storeInitialized_.Raise(!products_.empty());
}

void IAPManager::OnPurchaseConfirmed(const Sdk::BillingStore::Purchase& purchase) {
  const PurchaseEntity* row = GetPurchaseEntity(purchase.ProductId);
  if (!row) {
    // Not acknowledged: the store refunds what the game cannot grant.
    DebugUtils::LogError("IAPManager: a purchase of '" + purchase.ProductId + "', which is not in the catalogue, is not granted");
    EndPurchase(purchase.ProductId, PurchaseOutcome::Failed);
    return;
  }
  // A transaction already in the list skips the grant and goes straight on to the acknowledgement;
  // otherwise GrantOnce must succeed.
  if (!WasHandled(purchase.TransactionId) && !GrantOnce(*row, purchase.TransactionId)) {
    DebugUtils::LogError("IAPManager: no manager recorded purchase " + std::to_string(row->Id) + "; left unacknowledged");
    EndPurchase(purchase.ProductId, PurchaseOutcome::Failed);
    return;
  }
  // Granted now or before (the store told again, or the acknowledgement was lost). The store is
  // told only once the grant is on disk: while the save fails it stays unacknowledged, so a
  // crash before the save succeeds loses nothing (the store delivers it again).
  const bool saved = !Engine::PlayerPrefs::SaveProblem() || DataUtils::Flush();
  if (!saved) {
    DebugUtils::LogError("IAPManager: purchase " + purchase.TransactionId + " is granted but not saved yet; left unacknowledged");
  } else {
    Sdk::BillingStore::Get().Acknowledge(purchase.TransactionId);
  }
  // Success even when the save failed, as the goods are already granted in memory. The remembered
  // id stops a second delivery in this session from granting them again.
  EndPurchase(purchase.ProductId, PurchaseOutcome::Success);
}

bool IAPManager::GrantOnce(const PurchaseEntity& row, const std::string& transactionId) {
  GameDataProxy& data = PlayerManager::PlayerData();
  // The grant, the transaction's mark, the purchase count and the time of the purchase are one
  // durable write, made when the scope ends: a crash leaves all of them or none, so the store's
  // next delivery grants a purchase exactly once and the count and time are never lost.
  GameDataProxy::PersistScope unit(data);
  // The progression managers that record completed purchases, each asked only when it is up.
  const auto recordedBy = [&row](auto* manager) { return manager && manager->CompletePurchase(row.Id); };
  // The || chain stops at the first manager that records the purchase, so the later ones are not
  // asked and one purchase is not recorded twice.
  const bool recorded = recordedBy(ShopManager::ExistingInstance()) || recordedBy(BattlePassManager::ExistingInstance()) ||
                        recordedBy(ActivityManager::ExistingInstance());
  // Leaves before the transaction is remembered, so another delivery can try the grant again.
  if (!recorded) return false;
  RememberHandled(transactionId);
  data.SetPurchaseCount(data.PurchaseCount() + 1);
  data.SetPrevPurchaseTime(TimeUtils::UtcNow());
  data.Persist(true);
  return true;
}

// Cancelling is the player's choice and is logged as plain information; every other reason is an
// error.
void IAPManager::OnPurchaseFailed(const std::string& productId, Sdk::BillingStore::FailureReason reason) {
  const bool cancelled = reason == Sdk::BillingStore::FailureReason::UserCancelled;
  if (cancelled) {
    DebugUtils::Log("IAPManager: purchase of '" + productId + "' cancelled");
  } else {
    DebugUtils::LogError("IAPManager: purchase of '" + productId + "' failed: " + Sdk::BillingStore::ReasonName(reason));
  }
  EndPurchase(productId, cancelled ? PurchaseOutcome::Cancelled : PurchaseOutcome::Failed);
}

void IAPManager::LoadHandled() {
  if (handledLoaded_) return;
  // Set before reading, so a text that does not read is reported once and the list starts empty.
  handledLoaded_ = true;
  const auto text = DataUtils::GetString(ServiceSettings::Get().HandledTransactionsKey);
  if (!text || text->empty()) return;
  // With exceptions turned off, malformed text gives a discarded value, which is not an array
  // either. The one check below covers both cases.
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_array()) {
    DebugUtils::LogError("IAPManager: the list of granted transactions does not read");
    return;
  }
  for (const auto& id : doc) {
    if (id.is_string()) handled_.push_back(id.get<std::string>());
  }
}

bool IAPManager::WasHandled(const std::string& transactionId) {
  LoadHandled();
  return std::find(handled_.begin(), handled_.end(), transactionId) != handled_.end();
}

void IAPManager::RememberHandled(const std::string& transactionId) {
  // The saved ids must be in memory before the list is written back, or the new text would replace
  // them with this one id.
  LoadHandled();
  handled_.push_back(transactionId);
  // At least 1, so the id just added survives a setting of 0 or less. With 3 kept, A, B, C and a
  // new D leave B, C, D. The setting thus bounds how far back a repeated delivery is recognised.
  const auto kept = static_cast<std::size_t>(std::max(1, ServiceSettings::Get().HandledTransactionsKept));
  while (handled_.size() > kept) handled_.pop_front();
  nlohmann::json list = nlohmann::json::array();
  for (const auto& id : handled_) list.push_back(id);
  // GrantOnce calls this inside its PersistScope, so the mark belongs to the same write as the
  // grant.
  DataUtils::SetString(ServiceSettings::Get().HandledTransactionsKey, list.dump());
}
