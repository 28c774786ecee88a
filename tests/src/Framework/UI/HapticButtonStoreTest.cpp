/*
 * Follows a purchase button from binding a product, through the price it shows, to the purchase a
 * tap starts. The fixture fills a fake store, adds the managers and records each purchase-started
 * notice. Tests then compare three things that can differ: the price text, the notices, and the
 * purchase flows the store really opened. Binding works before the store connects, but a price
 * needs the store to be ready. Taps on the same screen must be spaced by the button's input lock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Billing/BillingStore.h"
#include "Framework/IAP/IAPManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/UI/HapticButton.h"
#include "Framework/UI/UIExtentions.h"
#include "UI/Text.h"
#include "UIScreenFixture.h"

#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Store = Sdk::BillingStore;

// The store sells two catalogue products and one the catalogue does not know; the catalogue
// also lists a product the store does not sell. Purchases wait for a decision, so a started
// one stays in flight. The store connects in the first frames.
class HapticButtonStoreTest : public UIScreenFixture {
 protected:
  static constexpr const char* Diamonds = "diamonds_100";
  static constexpr const char* Pass = "pass_silver";
  static constexpr const char* NotSold = "road_step_2";
  static constexpr const char* NotOurs = "mystery";

  void SetUp() override {
    UIScreenFixture::SetUp();
    Store& store = Store::Get();
    // The amount is in millionths of the currency unit: 990'000 stands for 0.99, the number the
    // price callback is expected to receive.
    store.AddProduct({Diamonds, "100 diamonds", "$0.99", 990'000, "USD", true});
    store.AddProduct({Pass, "Silver pass", "$4.99", 4'990'000, "USD", true});
    store.AddProduct({NotOurs, "Not ours", "$1.00", 1'000'000, "USD", true});
    store.SetDecision(Store::Decision::Hold);
    // The managers join the object that carries the profile manager, so the base set-up must have
    // created one before this line.
    Engine::GameObject* host = Engine::Object::FindFirstObjectOfType<Framework::ProfileManager>()->gameObject();
    host->AddComponent<EntityManager>();
    host->AddComponent<IAPManager>();
    // The listener captures the fixture, so its token is kept and the listener removed before the
    // fixture goes away.
    started_ = IAPManager::AddPurchaseStarted([this](const PurchaseEntity& row) { startedProducts_.push_back(row.ProductId); });
  }
  void TearDown() override {
    IAPManager::RemovePurchaseStarted(started_);
    UIScreenFixture::TearDown();
  }

  // A button with a price text under it; code clicks counted in codeClicks_.
  HapticButton* MakePricedButton(const std::string& name, Engine::Vector2 position) {
    // MakeButton adds a listener that counts into codeClicks_. Binding a product must remove it,
    // so tests that tap a bound button expect this count to stay 0.
    HapticButton* button = MakeButton(name, position, &codeClicks_);
    Engine::RectTransform* price = MakeRect(name + "Price", {0, -20}, {100, 30}, button->transform());
    button->SetPriceTxt(price->gameObject()->AddComponent<Engine::Text>());
    return button;
  }
  static bool PriceShown(const HapticButton* button) { return UIExtentions::IsShown(button->priceTxt()); }
  static void WaitForStore() {
    Frames(3);
    // A fatal assertion leaves just this helper, and the calling test goes on after it.
    ASSERT_TRUE(IAPManager::Instance()->IsStoreReady());
  }
  // A tap after the previous one's input lock is over.
  void TapAfterLock(Engine::Vector2 canvasPoint) {
    // A tap inside the lock would be ignored, and a test expecting no purchase would then pass for
    // the wrong reason.
    Wait(HapticButton::ClickLockSeconds);
    Tap(canvasPoint);
  }

  int codeClicks_ = 0;
  std::vector<std::string> startedProducts_;
  IAPManager::Token started_ = 0;
};

TEST_F(HapticButtonStoreTest, ABoundButtonShowsItsPriceOnlyOnceTheStoreReportsReady) {
  std::vector<double> prices;
  HapticButton* button = MakePricedButton("Buy", {0, 0});
  // Bound before any frame has run, so the price has to arrive later through the store's ready
  // notice.
  button->BindProduct(Diamonds, [&](double price) { prices.push_back(price); });
  // Disabled before the store is ready: it does not hear the notice.
  HapticButton* away = MakePricedButton("Away", {0, 200});
  away->BindProduct(Pass);
  away->gameObject()->SetActive(false);

  EXPECT_FALSE(IAPManager::Instance()->IsStoreReady());
  ASSERT_TRUE(button->BoundEntity().has_value()) << "the catalogue does not wait for the store";
  EXPECT_EQ(button->BoundEntity()->ProductId, Diamonds);
  EXPECT_FALSE(PriceShown(button));
  EXPECT_TRUE(prices.empty());

  WaitForStore();
  EXPECT_TRUE(PriceShown(button));
  EXPECT_EQ(button->priceTxt()->text(), "$0.99");
  // One entry shows that the ready notice delivered the price once, and that binding early did not
  // report one.
  ASSERT_EQ(prices.size(), 1u);
  EXPECT_DOUBLE_EQ(prices[0], 0.99);
  away->gameObject()->SetActive(true);
  // Enabling the button again does not make up for the missed notice, so its price stays hidden
  // although the store is ready.
  EXPECT_FALSE(PriceShown(away));
}

TEST_F(HapticButtonStoreTest, AStoreThatDoesNotConnectShowsNoPriceAndOnlyAnnouncesThePurchase) {
  // Must be set before the first frames, because that is when the store connects.
  Store::Get().SetConnectFails(true);
  int priceCalls = 0;
  HapticButton* button = MakePricedButton("Buy", {0, 0});
  button->BindProduct(Diamonds, [&](double) { ++priceCalls; });
  Frames(3);
  EXPECT_FALSE(IAPManager::Instance()->IsStoreReady());
  EXPECT_FALSE(PriceShown(button));
  EXPECT_EQ(priceCalls, 0);
  // The catalogue knows the product, so the tap still raises the started notice, but without a
  // connection no purchase flow opens.
  Tap({0, 0});
  EXPECT_EQ(startedProducts_, std::vector<std::string>{Diamonds});
  EXPECT_EQ(Store::Get().PurchaseFlowCount(), 0);
}

// Separates the announcement from the store flow, because a product known to the catalogue alone
// gives the first without the second.
struct BindCase {
  const char* name;
  const char* productId;
  const char* price;  // the price text shown; null for none
  bool announced;     // a click raises the purchase-started event
  int flows;          // store purchase flows a click opens
};

class BoundClickTest : public HapticButtonStoreTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BoundClickTest, TheClickBuysOnlyWhatTheCatalogueAndTheStoreBothKnow) {
  const BindCase& c = GetParam();
  // The store is ready before the binding here, so the price must appear during BindProduct
  // itself, without a later notice.
  WaitForStore();
  int priceCalls = 0;
  HapticButton* button = MakePricedButton("Buy", {0, 0});
  button->BindProduct(c.productId, [&](double) { ++priceCalls; });
  EXPECT_EQ(PriceShown(button), c.price != nullptr);
  if (c.price) {
    EXPECT_EQ(button->priceTxt()->text(), c.price);
  }
  EXPECT_EQ(priceCalls, c.price ? 1 : 0);

  Tap({0, 0});
  EXPECT_EQ(startedProducts_, c.announced ? std::vector<std::string>{c.productId} : std::vector<std::string>{});
  EXPECT_EQ(Store::Get().PurchaseFlowCount(), c.flows);
  // The store holds its decision, so an opened flow is still in progress at this point.
  EXPECT_EQ(IAPManager::Instance()->IsPurchaseInProgress(), c.flows > 0);
  // The binding replaced the listener code had put on the button.
  EXPECT_EQ(codeClicks_, 0);
}

// The rows cover a product known to both sides, to the catalogue alone, to the store alone, and to
// neither. Only the first shows a price and opens a flow. The second is announced but goes no
// further, and the last two do nothing.
INSTANTIATE_TEST_SUITE_P(
    Products, BoundClickTest,
    ::testing::Values(BindCase{"SoldCatalogueProduct", "diamonds_100", "$0.99", true, 1},
                      BindCase{"CatalogueProductTheStoreDoesNotSell", "road_step_2", nullptr, true, 0},
                      BindCase{"StoreProductNotInTheCatalogue", "mystery", nullptr, false, 0},
                      BindCase{"NoProduct", "", nullptr, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HapticButtonStoreTest, RebindingReplacesTheCodeListenersAndKeepsTheScenes) {
  WaitForStore();
  int sceneClicks = 0;
  std::vector<double> prices;
  HapticButton* button = MakePricedButton("Buy", {0, 0});
  button->hapticOnClick().AddSceneListener([&] { ++sceneClicks; });
  // Binding twice in a row checks that the second binding removes the first one's purchase
  // listener; otherwise one tap would start both products.
  button->BindProduct(Diamonds);
  button->BindProduct(Pass, [&](double price) { prices.push_back(price); });
  EXPECT_EQ(button->priceTxt()->text(), "$4.99");
  EXPECT_EQ(prices, std::vector<double>{4.99});
  // Three listeners were replaced or added by code along the way, and just the latest purchase
  // remains beside the scene's own.
  EXPECT_EQ(button->hapticOnClick().Count(), 2u) << "the scene's listener and one purchase";

  Tap({0, 0});
  EXPECT_EQ(startedProducts_, std::vector<std::string>{Pass});
  EXPECT_EQ(sceneClicks, 1);
  EXPECT_EQ(codeClicks_, 0);
  // Ends the held purchase and gives the result two frames to arrive. With it still in progress,
  // the next tap could not show that the new binding is what buys nothing.
  Store::Get().CancelHeld();
  Frames(2);
  ASSERT_FALSE(IAPManager::Instance()->IsPurchaseInProgress());

  // Bound to a product the catalogue does not know: the shown price goes, a click buys nothing.
  button->BindProduct(NotOurs);
  EXPECT_FALSE(PriceShown(button));
  EXPECT_FALSE(button->BoundEntity().has_value());
  TapAfterLock({0, 0});
  EXPECT_EQ(startedProducts_, std::vector<std::string>{Pass});
  // The scene's listener counting a second click proves that the tap got through, so the unchanged
  // purchase list is down to the binding.
  EXPECT_EQ(sceneClicks, 2);
  EXPECT_EQ(prices.size(), 1u) << "the old price listener went with its binding";
}

TEST_F(HapticButtonStoreTest, ACloneKeepsTheScenesListenersButNotTheBinding) {
  WaitForStore();
  int sceneClicks = 0;
  HapticButton* button = MakePricedButton("Buy", {-200, 0});
  button->hapticOnClick().AddSceneListener([&] { ++sceneClicks; });
  button->BindProduct(Diamonds);
  // The copy is made after binding, so the original carries both a scene listener and a purchase
  // listener at that moment.
  auto* copy = Engine::Object::Instantiate(button, canvas_->gameObject());
  // Moved away from the original at -200, so each tap hits one button.
  copy->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({200, 0});
  EXPECT_TRUE(copy->BoundProductId().empty());
  Frames(1);
  Tap({200, 0});
  EXPECT_EQ(sceneClicks, 1);
  EXPECT_TRUE(startedProducts_.empty()) << "the original's purchase must not run from its copy";
  TapAfterLock({-200, 0});
  // Both buttons hold the scene listener, which counts into the same variable: one click from the
  // copy and one from the original.
  EXPECT_EQ(sceneClicks, 2);
  // The original still buys its product, so cloning did not take the binding away from it.
  EXPECT_EQ(startedProducts_, std::vector<std::string>{Diamonds});
}

}  // namespace
