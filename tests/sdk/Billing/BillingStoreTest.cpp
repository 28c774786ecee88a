/*
 * Checks the main-thread queue and the simulated store that answers its listener on engine frames.
 * Work is posted or a purchase is decided first, and the result is looked at after the next Step.
 * Queue, store and engine are shared between cases, so the fixture clears them before and after
 * each.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "AdNetwork/MainThreadQueue.h"
#include "Billing/BillingStore.h"
#include "Core/Application.h"

namespace {

class BillingStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Application::Shutdown();
    // Queued callbacks may refer to locals of the case that posted them, so none may be left to
    // run in a later one.
    Sdk::MainThreadQueue::Clear();
    Sdk::BillingStore::Get().Reset();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(BillingStoreTest, CallbacksPostedFromAnyThreadRunInOrderOnTheNextFrame) {
  std::vector<int> ran;
  bool onMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      // i is captured by value so that each callback keeps its own number; the rest is by
      // reference, which holds because the frames run inside this test body. The vector needs no
      // lock: the worker only posts, and the pushes happen on the main thread.
      Sdk::MainThreadQueue::Post([&, i] {
        ran.push_back(i);
        onMain = onMain && Sdk::MainThreadQueue::IsMainThread();
        // Posted while draining: waits for the frame after.
        if (i == 2) Sdk::MainThreadQueue::Post([&] { ran.push_back(9); });
      });
    }
  });
  // The worker has ended before the list is read, so an empty list means the callbacks were
  // queued, not that they were late.
  worker.join();
  EXPECT_TRUE(ran.empty());
  Engine::Application::Step(0.016f);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onMain);
  Engine::Application::Step(0.016f);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
}

// A listener that keeps what the store tells it.
struct Recorder : Sdk::BillingStore::Listener {
  int connected = 0;
  std::vector<Sdk::BillingStore::Purchase> confirmed;
  std::vector<Sdk::BillingStore::FailureReason> failed;
  void OnStoreConnected() override { ++connected; }
  void OnStoreConnectFailed(const std::string&) override {}
  void OnProductsFetched(const std::vector<Sdk::BillingStore::Product>&) override {}
  void OnPurchaseConfirmed(const Sdk::BillingStore::Purchase& p) override { confirmed.push_back(p); }
  void OnPurchaseFailed(const std::string&, Sdk::BillingStore::FailureReason r) override { failed.push_back(r); }
};

TEST_F(BillingStoreTest, AHeldPurchaseWaitsForADecisionAndAnUnacknowledgedOneComesBackOnConnect) {
  auto& store = Sdk::BillingStore::Get();
  store.AddProduct({"gems", "Gems", "$0.99", 990'000, "USD", true});
  // Under Hold a started purchase stays open until ConfirmHeld or CancelHeld decides it.
  store.SetDecision(Sdk::BillingStore::Decision::Hold);
  Recorder listener;
  store.Connect(&listener);
  ASSERT_TRUE(store.StartPurchase("gems"));
  EXPECT_FALSE(store.StartPurchase("gems")) << "one flow at a time";
  Engine::Application::Step(0.016f);
  EXPECT_TRUE(listener.confirmed.empty());
  ASSERT_TRUE(store.HeldProduct().has_value());

  store.CancelHeld();
  // No frame has passed since the cancel, so cancelling frees the flow at once even though its
  // report is still to come.
  ASSERT_TRUE(store.StartPurchase("gems"));
  store.ConfirmHeld();
  // One frame delivers both answers, the cancellation and the confirmation.
  Engine::Application::Step(0.016f);
  EXPECT_EQ(listener.failed, (std::vector{Sdk::BillingStore::FailureReason::UserCancelled}));
  ASSERT_EQ(listener.confirmed.size(), 1u);

  // Not acknowledged: told again at the next connect; acknowledged: never again.
  store.Disconnect();
  store.Connect(&listener);
  Engine::Application::Step(0.016f);
  // The second entry is the same purchase told again; nothing was bought in between.
  EXPECT_EQ(listener.confirmed.size(), 2u);
  store.Acknowledge(listener.confirmed.back().TransactionId);
  store.Disconnect();
  store.Connect(&listener);
  Engine::Application::Step(0.016f);
  EXPECT_EQ(listener.confirmed.size(), 2u);
  // One for each of the three Connect calls.
  EXPECT_EQ(listener.connected, 3);
}

}  // namespace
