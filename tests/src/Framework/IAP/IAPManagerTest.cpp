#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Billing/BillingStore.h"
#include "Framework/IAP/IAPManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ServiceSettings.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ShopManager.h"
#include "RecordingStore.h"
#include "Storage/PreferenceStore.h"

namespace {

using Store = Sdk::BillingStore;

// The store sells two catalogue products and one the catalogue does not know; of the managers
// that record purchases only the shop is up, so the diamonds (purchase row 1, a pack of 100)
// are granted and the pass is not.
class IAPManagerTest : public LifecycleFixture {
 protected:
  static constexpr std::int64_t DiamondsRow = 1;
  static constexpr const char* Diamonds = "diamonds_100";
  static constexpr const char* Pass = "pass_silver";

  void SetUp() override {
    LifecycleFixture::SetUp();
    Store& store = Store::Get();
    // The price is given both as display text and in millionths of the currency unit: 990'000 /
    // 1'000'000 = 0.99.
    store.AddProduct({Diamonds, "100 diamonds", "$0.99", 990'000, "USD", true});
    store.AddProduct({Pass, "Silver pass", "$4.99", 4'990'000, "USD", true});
    store.AddProduct({"mystery", "Not ours", "$1.00", 1'000'000, "USD", true});
    PlaceManagers();
    AddServices();
    diamondsBefore_ = Record().Diamond();
  }
  // The listeners capture this fixture, so they are removed before it goes away.
  void TearDown() override {
    Unsubscribe();
    LifecycleFixture::TearDown();
  }

  // The table cache, the shop and its loot, and the store's manager beside the others, and this
  // case's listeners; then the store connects and lists its products.
  void AddServices() {
    // The profile manager must already be placed, since its object hosts the new components and is
    // used without a null check.
    Engine::GameObject* host = Engine::Object::FindFirstObjectOfType<Framework::ProfileManager>()->gameObject();
    host->AddComponent<EntityManager>();
    host->AddComponent<LootManager>();
    host->AddComponent<ShopManager>();
    host->AddComponent<IAPManager>();
    // After a restart the tokens of the previous run are still held; dropping them first keeps one
    // event from being recorded twice. On the first call they are still 0.
    Unsubscribe();
    initialized = IAPManager::AddStoreInitialized([this](bool available) { storeInitialized.push_back(available); });
    started = IAPManager::AddPurchaseStarted([this](const PurchaseEntity& row) { startedRows.push_back(row.Id); });
    ended = IAPManager::AddPurchaseEnded([this](const std::string&, PurchaseOutcome outcome) { outcomes.push_back(outcome); });
    // Gives the store the frames it needs to connect and list its products; tests read
    // IsStoreReady straight afterwards.
    Step(4);
  }
  void Unsubscribe() {
    IAPManager::RemoveStoreInitialized(initialized);
    IAPManager::RemovePurchaseStarted(started);
    IAPManager::RemovePurchaseEnded(ended);
  }
  // The app starts again; the store, outside it, keeps its products and purchases.
  void RestartApp() {
    // The store is copied out before Restart and assigned back after it, so its products and
    // purchases survive whatever the restart does to the singleton. The copy is disconnected so
    // that the new manager has to connect afresh, which is when unacknowledged purchases are
    // offered again. AddServices comes last because its frames run that connection.
    Store kept = Store::Get();
    kept.Disconnect();
    Restart();
    Store::Get() = kept;
    AddServices();
  }

  // Looked up on every use, because a restart replaces the manager and a kept reference would
  // dangle.
  static IAPManager& Iap() { return *IAPManager::Instance(); }
  // Works for catalogue products alone, since the row comes from the game's tables. A failed
  // ASSERT returns from this helper but not from the calling test.
  void Buy(const char* productId) {
    const PurchaseEntity* row = Iap().GetPurchaseEntity(productId);
    ASSERT_NE(row, nullptr);
    Iap().StartPurchase(*row);
  }

  // Diamond packs granted since the case began.
  std::size_t Grants() { return static_cast<std::size_t>((Record().Diamond() - diamondsBefore_) / 100); }

  // Baseline for Grants, taken once in SetUp and not renewed by a restart, so grants before and
  // after a restart add up.
  std::int32_t diamondsBefore_ = 0;
  std::vector<bool> storeInitialized;
  std::vector<std::int64_t> startedRows;
  std::vector<PurchaseOutcome> outcomes;
  IAPManager::Token initialized = 0, started = 0, ended = 0;
};

TEST_F(IAPManagerTest, TheCatalogueAndTheStoresPrices) {
  EXPECT_EQ(Iap().GetPurchaseEntity(Diamonds)->Id, DiamondsRow);
  EXPECT_EQ(Iap().GetPurchaseEntity(""), nullptr);
  EXPECT_EQ(Iap().GetPurchaseEntity("mystery"), nullptr);
  EXPECT_FALSE(Iap().GetAllPurchaseEntities().empty());

  EXPECT_TRUE(Iap().IsStoreReady());
  EXPECT_EQ(storeInitialized, (std::vector<bool>{true}));
  ASSERT_NE(Iap().GetProduct(Pass), nullptr);
  EXPECT_EQ(Iap().GetProduct(Pass)->LocalizedPrice, "$4.99");
  // The store does sell this one, yet the manager has no entry for it.
  EXPECT_EQ(Iap().GetProduct("mystery"), nullptr) << "only catalogue products are asked for";
  std::string currency;
  EXPECT_DOUBLE_EQ(Iap().GetPrice(Pass, currency), 4.99);
  EXPECT_EQ(currency, "USD");
  // The currency still holds "USD" from the call above, so the next check proves that it is
  // overwritten with the default even when no price is found.
  EXPECT_DOUBLE_EQ(Iap().GetPrice("road_step_2", currency), 0.0) << "not sold by the store";
  EXPECT_EQ(currency, ServiceSettings::Get().DefaultCurrency);
}

TEST_F(IAPManagerTest, AStoreWithoutProductsOrConnectionIsNotReady) {
  for (bool connectFails : {false, true}) {
    // A plain Restart, then a store reset, drops the products SetUp added. The first pass
    // therefore connects to a store with nothing to sell, and the second cannot connect at all.
    Restart();
    Store::Get().Reset();
    Store::Get().SetConnectFails(connectFails);
    // Removes the "true" that SetUp's own connection recorded, leaving this run's single report.
    storeInitialized.clear();
    AddServices();
    EXPECT_FALSE(Iap().IsStoreReady()) << connectFails;
    EXPECT_EQ(storeInitialized, (std::vector<bool>{false})) << connectFails;
    // The row is still found, as the catalogue does not depend on the store. The request is
    // announced, but no purchase flow is opened and nothing stays in progress.
    Buy(Diamonds);
    EXPECT_EQ(startedRows.back(), DiamondsRow) << "the start is announced even so";
    EXPECT_FALSE(Iap().IsPurchaseInProgress());
    EXPECT_EQ(Store::Get().PurchaseFlowCount(), 0);
  }
}

TEST_F(IAPManagerTest, EveryOutcomeEndsThePurchaseAndOnlyAConfirmationGrants) {
  struct Case {
    const char* name;
    Store::Decision decision;
    PurchaseOutcome outcome;
    bool grants;
  };
  const std::vector<Case> cases = {
      {"confirmed", Store::Decision::Confirm, PurchaseOutcome::Success, true},
      {"cancelled", Store::Decision::Cancel, PurchaseOutcome::Cancelled, false},
      {"failed", Store::Decision::Fail, PurchaseOutcome::Failed, false},
  };
  for (const auto& c : cases) {
    // The cases share one player record, so each compares with the values it started from rather
    // than with zero.
    const std::int32_t countBefore = Record().PurchaseCount();
    const std::size_t grantsBefore = Grants();
    outcomes.clear();
    Store::Get().SetDecision(c.decision);
    Buy(Diamonds);
    // The store answers on the next frame, so between Buy and Step the purchase is in flight and
    // must not have granted anything.
    EXPECT_TRUE(Iap().IsPurchaseInProgress()) << c.name;
    EXPECT_EQ(Grants(), grantsBefore) << c.name << ": nothing is granted on the start";
    Step(1);
    EXPECT_FALSE(Iap().IsPurchaseInProgress()) << c.name;
    EXPECT_EQ(outcomes, (std::vector<PurchaseOutcome>{c.outcome})) << c.name;
    EXPECT_EQ(Grants(), grantsBefore + (c.grants ? 1 : 0)) << c.name;
    EXPECT_EQ(Record().PurchaseCount(), countBefore + (c.grants ? 1 : 0)) << c.name;
  }
  EXPECT_EQ(Record().PrevPurchaseTime(), Clock().UtcNow());
  EXPECT_TRUE(Store::Get().IsAcknowledged(Store::Get().Purchases().front().TransactionId));
}

// The grant, the count and the purchase's time are persisted with force in one flush, before
// the store is told; a save that fails leaves the purchase unacknowledged until one succeeds.
TEST_F(IAPManagerTest, TheGrantCountAndTimeArePersistedTogetherBeforeTheStoreIsTold) {
  struct Seen {
    bool acknowledged;
    std::int32_t purchaseCount;
    bool timeSet;
  };
  std::vector<Seen> forced;
  // Looks at the store and the record at the very moment of each save. Unforced saves are left
  // out, so the size of the list is the number of durable writes. The test for an empty list must
  // come first, as back() on an empty list is undefined.
  GameDataProxy::SetCloudSaveHook([&](GameData& data, bool isForce) {
    const auto& purchases = Store::Get().Purchases();
    if (isForce)
      forced.push_back({!purchases.empty() && Store::Get().IsAcknowledged(purchases.back().TransactionId),
                        data.PurchaseCount, data.PrevPurchaseTime == Clock().UtcNow()});
    return true;
  });
  Buy(Diamonds);
  Step(1);
  ASSERT_EQ(forced.size(), 1u) << "one durable write for the whole grant";
  // Not yet acknowledged during the write, but acknowledged by the end of the frame: this pair of
  // checks fixes the order. Telling the store first would lose the grant if the game died in
  // between, because the store would not deliver it again.
  EXPECT_FALSE(forced[0].acknowledged);
  EXPECT_EQ(forced[0].purchaseCount, 1);
  EXPECT_TRUE(forced[0].timeSet);
  EXPECT_EQ(Record().PurchaseCount(), 1);
  EXPECT_TRUE(Store::Get().IsAcknowledged(Store::Get().Purchases().back().TransactionId));
}

TEST_F(IAPManagerTest, APurchaseIsAcknowledgedOnlyOnceItsGrantIsSaved) {
  auto recording = std::make_unique<RecordingStore>();
  // Install takes ownership of the store; the plain pointer stays usable for switching failures on
  // and off while that store remains installed.
  RecordingStore* disk = recording.get();
  Engine::PlayerPrefs::Install(std::move(recording));
  disk->FailFlushes = true;
  Buy(Diamonds);
  Step(1);
  const std::string transaction = Store::Get().Purchases().back().TransactionId;
  EXPECT_EQ(Grants(), 1u) << "granted in memory";
  EXPECT_FALSE(Store::Get().IsAcknowledged(transaction)) << "not on disk: the store must deliver it again";
  // The player is told of success although the save failed; the failure shows only in the missing
  // acknowledgement.
  EXPECT_EQ(outcomes, std::vector<PurchaseOutcome>{PurchaseOutcome::Success});

  // The disk recovers; the store's next delivery is not granted again, and is acknowledged.
  disk->FailFlushes = false;
  Store::Get().Redeliver(transaction);
  Step(1);
  EXPECT_EQ(Grants(), 1u);
  EXPECT_TRUE(Store::Get().IsAcknowledged(transaction));
  // Nothing left unsaved means the grant from the failed flush has now been written as well, not
  // just the new delivery handled.
  EXPECT_FALSE(Engine::PlayerPrefs::HasUnsavedChanges());
}

TEST_F(IAPManagerTest, OnePurchaseAtATimeAndASilentStoreTimesOut) {
  // Hold leaves the purchase without an answer, so the first Buy stays in flight while the second
  // is tried.
  Store::Get().SetDecision(Store::Decision::Hold);
  Buy(Diamonds);
  Buy(Diamonds);
  EXPECT_EQ(startedRows.size(), 1u) << "the second start is refused without an announcement";
  EXPECT_EQ(Store::Get().PurchaseFlowCount(), 1);

  // Frames of one second each. The cast drops any fraction, and the extra frame makes up for it: a
  // timeout of 30.5 would give 30 + 1 = 31 seconds.
  Engine::Application::StepFrames(static_cast<int>(ServiceSettings::Get().PurchaseTimeoutSeconds) + 1, 1.0f);
  EXPECT_FALSE(Iap().IsPurchaseInProgress());
  EXPECT_EQ(outcomes, (std::vector<PurchaseOutcome>{PurchaseOutcome::TimedOut}));

  // The money was taken after all: a late confirmation still grants.
  Store::Get().ConfirmHeld();
  Step(1);
  EXPECT_EQ(Grants(), 1u);
  EXPECT_EQ(Record().PurchaseCount(), 1);
}

TEST_F(IAPManagerTest, ARepeatedConfirmationGrantsOnceEvenAfterARestart) {
  const std::int32_t diamonds = diamondsBefore_;
  Buy(Diamonds);
  Step(1);
  const std::string transaction = Store::Get().Purchases().front().TransactionId;
  Store::Get().Redeliver(transaction);
  Step(1);
  EXPECT_EQ(Grants(), 1u);
  // The exact balance is checked beside Grants, whose integer division hides a remainder: 150
  // extra diamonds would still count as one grant.
  EXPECT_EQ(Record().Diamond(), diamonds + 100);

  // The restart discards what the manager remembers in memory, so from here only the saved
  // transaction id can stop a second grant.
  RestartApp();
  Store::Get().Redeliver(transaction);
  Step(1);
  EXPECT_EQ(Grants(), 1u);
  EXPECT_EQ(Record().Diamond(), diamonds + 100) << "the granted transaction was stored with the grant";
  EXPECT_EQ(Record().PurchaseCount(), 1);

  // Told again while another purchase waits: that one stays in flight.
  Store::Get().SetDecision(Store::Decision::Hold);
  // The waiting purchase is for another product. The repeated diamonds confirmation must be
  // matched by its transaction, or it would end the pass purchase.
  Buy(Pass);
  Store::Get().Redeliver(transaction);
  Step(1);
  EXPECT_TRUE(Iap().IsPurchaseInProgress());
}

TEST_F(IAPManagerTest, APurchaseNobodyCanGrantIsNotAcknowledgedAndComesBack) {
  struct Case {
    const char* name;
    const char* productId;
  };
  for (const Case& c : {Case{"outside the catalogue", "mystery"}, Case{"no manager claims it", Pass}}) {
    outcomes.clear();
    // Goes to the store directly, since Buy would fail on "mystery", which has no catalogue row.
    // To the manager it is a confirmation it did not ask for.
    ASSERT_TRUE(Store::Get().StartPurchase(c.productId)) << c.name;
    Step(1);
    const std::string transaction = Store::Get().Purchases().back().TransactionId;
    EXPECT_FALSE(Store::Get().IsAcknowledged(transaction)) << c.name;
    EXPECT_EQ(Grants(), 0u) << c.name;
    EXPECT_EQ(Record().PurchaseCount(), 0) << c.name;
    EXPECT_TRUE(Reported("not granted") || Reported("no manager recorded")) << c.name;
  }
  // Unacknowledged purchases are offered again when the store reconnects.
  auto refusals = [this] {
    // Counts the refusals instead of asking Reported, which would already be satisfied by the
    // lines from the loop above.
    return std::count_if(Reports().begin(), Reports().end(), [](const Report& r) {
      return r.text.find("not granted") != std::string::npos || r.text.find("no manager recorded") != std::string::npos;
    });
  };
  const auto before = refusals();
  RestartApp();
  // Both purchases are still unacknowledged, so the reconnect offers each once more and each is
  // refused once more.
  EXPECT_EQ(refusals(), before + 2);
}

}  // namespace
