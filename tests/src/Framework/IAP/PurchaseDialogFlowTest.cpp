#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Billing/BillingStore.h"
#include "Core/Object.h"
#include "Framework/IAP/IAPManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "StandIn/StandInScreens.h"
#include "StandInTaps.h"
#include "UI/Text.h"

namespace {

using Store = Sdk::BillingStore;

// The game's purchase flow with the stand-in screens up, as in a window: the store holds each
// purchase and the player decides it on the dialog. The shop records the diamonds row (a pack of
// 100).
class PurchaseDialogFlowTest : public LifecycleFixture {
 protected:
  static constexpr const char* Diamonds = "diamonds_100";

  void SetUp() override {
    LifecycleFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    Engine::Input::SetSource(&input_);
    Store::Get().AddProduct({Diamonds, "100 diamonds", "$0.99", 990'000, "USD", true});
    PlaceManagers();
    Engine::GameObject* host = Engine::Object::FindFirstObjectOfType<Framework::ProfileManager>()->gameObject();
    host->AddComponent<EntityManager>();
    host->AddComponent<LootManager>();
    host->AddComponent<ShopManager>();
    host->AddComponent<IAPManager>();
    ended_ = IAPManager::AddPurchaseEnded([this](const std::string&, PurchaseOutcome o) { outcomes.push_back(o); });
    // The screens go up before the frames that connect the store, so they are in place ahead of
    // the first purchase.
    screens_ = Sdk::StandInScreens::Install();
    Step(4);
    ASSERT_TRUE(IAPManager::Instance()->IsStoreReady());
    diamondsBefore_ = Record().Diamond();
  }
  // The listener captures the fixture and is removed first. The input source and renderer are
  // withdrawn after the base teardown, so they remain available while it runs, and before the
  // members they point to are destroyed.
  void TearDown() override {
    IAPManager::RemovePurchaseEnded(ended_);
    LifecycleFixture::TearDown();
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }

  // The extra frame lets the dialog appear; tests fetch it right after this call.
  void Buy() {
    const PurchaseEntity* row = IAPManager::Instance()->GetPurchaseEntity(Diamonds);
    ASSERT_NE(row, nullptr);
    IAPManager::Instance()->StartPurchase(*row);
    Step(1);
  }
  void Tap(const Engine::Component& control, int times) { StandInTaps::Tap(input_, control, FrameSeconds, times); }

  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
  Sdk::StandInScreens* screens_ = nullptr;
  IAPManager::Token ended_ = 0;
  // Diamond packs granted since the case began.
  std::size_t Grants() { return static_cast<std::size_t>((Record().Diamond() - diamondsBefore_) / 100); }

  // Taken once in SetUp, so Grants counts over the whole test and not per case.
  std::int32_t diamondsBefore_ = 0;
  std::vector<PurchaseOutcome> outcomes;
};

TEST_F(PurchaseDialogFlowTest, BuyGrantsOnceAndCancelGrantsNothing) {
  struct Case {
    const char* name;
    bool buy;
    PurchaseOutcome outcome;
    std::size_t grants;
  };
  // The order matters, because Grants adds up across the cases: 0 after the cancel, then 1 after
  // the purchase. With the rows swapped, the cancelled case would still see 1.
  const std::vector<Case> cases = {
      {"cancelled", false, PurchaseOutcome::Cancelled, 0},
      {"bought", true, PurchaseOutcome::Success, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    Buy();
    // Fetched anew in each case, as the dialog of the previous purchase has been destroyed; this
    // pointer is not to be used after the steps below either.
    Sdk::PurchaseDialog* dialog = screens_->purchaseDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IAPManager::Instance()->IsPurchaseInProgress()) << "the flow waits for the player";
    EXPECT_TRUE(outcomes.empty());
    // A hurried double tap decides once.
    Tap(c.buy ? *dialog->buyButton() : *dialog->cancelButton(), 2);
    // Leaves frames for the decision to reach the game and for the dialog to be removed, both of
    // which are checked next.
    Step(3);
    EXPECT_EQ(outcomes, std::vector<PurchaseOutcome>{c.outcome});
    EXPECT_EQ(Grants(), c.grants);
    EXPECT_FALSE(IAPManager::Instance()->IsPurchaseInProgress());
    EXPECT_EQ(Engine::Object::FindFirstObjectOfType<Sdk::PurchaseDialog>(), nullptr) << "the dialog is gone";
  }
  // Covers both cases together: had the cancel been counted, or the second tap bought again, there
  // would be more than one.
  EXPECT_EQ(Record().PurchaseCount(), 1);
  ASSERT_EQ(Store::Get().Purchases().size(), 1u);
  EXPECT_TRUE(Store::Get().IsAcknowledged(Store::Get().Purchases().front().TransactionId));
}

TEST_F(PurchaseDialogFlowTest, TheDialogNamesTheProductAtTheStoresPrice) {
  Buy();
  Sdk::PurchaseDialog* dialog = screens_->purchaseDialog();
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> texts;
  // The search covers the whole scene, so labels are kept only when their parent chain leads to
  // this dialog.
  for (const Engine::Text* text : Engine::Object::FindObjectsOfType<Engine::Text>())
    if (text->gameObject()->GetComponentInParent<Sdk::PurchaseDialog>() == dialog) texts.push_back(text->text());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "100 diamonds"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "$0.99"), texts.end());
}

}  // namespace
