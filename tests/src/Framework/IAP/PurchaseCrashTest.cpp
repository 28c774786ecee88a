#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Billing/BillingStore.h"
#include "DyingStore.h"
#include "Framework/IAP/IAPManager.h"
#include "Framework/Managers/EntityManager.h"
#include "LifecycleFixture.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ShopManager.h"
#include "Storage/PreferenceStore.h"

// A purchase is killed at every flush its launch makes, just before the flush commits and just
// after, in a child process on a real SQLite save of a player already set up. The store, which
// outside the game keeps what it was paid, delivers the purchase again at the next launch. That
// launch must leave the record of exactly one grant: the diamonds once, a purchase count of one
// and the purchase's time, whichever point the kill hit.

namespace {

namespace fs = std::filesystem;
using Store = Sdk::BillingStore;

constexpr const char* Diamonds = "diamonds_100";
constexpr std::int32_t PackDiamonds = 100;
constexpr int MaxFlushPoints = 40;

struct Stored {
  std::int32_t diamonds = 0;
  std::int32_t purchaseCount = 0;
  bool hasPurchaseTime = false;
};

class PurchaseCrashTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    folder_ = fs::path(::testing::TempDir()) / ("purchase_crash_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Store::Get().AddProduct({Diamonds, "100 diamonds", "$0.99", 990'000, "USD", true});
  }
  void TearDown() override {
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    fs::remove_all(folder_);
    LifecycleFixture::TearDown();
  }

  // Set by the launch that buys, at the moment the store takes the money.
  fs::path PaidMark() const { return folder_ / "paid"; }

  // One launch in a child process, with the managers of the start, the shop and the store.
  // `buy`: one purchase of the diamond pack, which the store confirms. `deliver`: the store
  // delivers the pack it was paid for in an earlier launch (a fresh stand-in pays it again under
  // the same transaction id, which is what its delivery at the next connect looks like to the
  // game). Returns true when the child was killed, false when it ran to its end.
  bool Launch(const std::string& path, int dieAtFlush, bool afterCommit, bool buy, bool deliver) {
    pid_t child = fork();
    if (child < 0) ADD_FAILURE() << "fork failed";
    if (child == 0) {
      try {
        Engine::PlayerPrefs::Install(
            std::make_unique<DyingStore>(Engine::MakeSqlitePreferenceStore(path), dieAtFlush, afterCommit));
        PlaceManagers();
        Engine::GameObject* host = Engine::Object::FindFirstObjectOfType<Framework::ProfileManager>()->gameObject();
        host->AddComponent<EntityManager>();
        host->AddComponent<LootManager>();
        host->AddComponent<ShopManager>();
        host->AddComponent<IAPManager>();
        Step(4);
        if (deliver) Store::Get().StartPurchase(Diamonds);
        if (buy) {
          const PurchaseEntity* row = IAPManager::Instance()->GetPurchaseEntity(Diamonds);
          if (!row) _exit(4);
          IAPManager::Instance()->StartPurchase(*row);
          if (Store::Get().Purchases().empty()) _exit(5);
          std::ofstream(PaidMark()) << "paid";
        }
        Step(3);
        Engine::Application::Quit();
        _exit(Engine::PlayerPrefs::Flush() ? 0 : 3);
      } catch (...) {
        _exit(2);
      }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a launch failed, status " << status;
    return false;
  }

  static Stored ReadSave(const std::string& path) {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(path));
    GameDataProxy proxy(std::make_unique<GameData>());
    proxy.LoadAll();
    Stored stored{proxy.Diamond(), proxy.PurchaseCount(), proxy.PrevPurchaseTime() != Engine::DateTime::MinValue()};
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    return stored;
  }

  std::string CopyOf(const std::string& from) {
    const fs::path to = folder_ / "save.sqlite";
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to.string();
  }

  fs::path folder_;
};

}  // namespace

TEST_F(PurchaseCrashTest, AKilledPurchaseIsGrantedAndCountedExactlyOnce) {
  // A player set up by a first launch, before any purchase.
  const std::string base = (folder_ / "base.sqlite").string();
  ASSERT_FALSE(Launch(base, 0, false, false, false));
  const Stored before = ReadSave(base);
  ASSERT_EQ(before.purchaseCount, 0);

  // Uninterrupted, and with the store delivering the purchase again afterwards.
  std::string save = CopyOf(base);
  ASSERT_FALSE(Launch(save, 0, false, true, false));
  ASSERT_FALSE(Launch(save, 0, false, false, true));
  const Stored clean = ReadSave(save);
  ASSERT_EQ(clean.diamonds, before.diamonds + PackDiamonds);
  ASSERT_EQ(clean.purchaseCount, 1);

  int killedAfterPaying = 0;
  for (int flush = 1; flush <= MaxFlushPoints; ++flush) {
    bool anyKilled = false;
    for (bool afterCommit : {false, true}) {
      SCOPED_TRACE("killed at flush " + std::to_string(flush) + (afterCommit ? ", after its commit" : ", before it"));
      save = CopyOf(base);
      fs::remove(PaidMark());
      const bool killed = Launch(save, flush, afterCommit, true, false);
      anyKilled = anyKilled || killed;
      if (!killed) continue;
      const bool paid = fs::exists(PaidMark());
      killedAfterPaying += paid ? 1 : 0;
      ASSERT_FALSE(Launch(save, 0, false, false, paid));
      const Stored after = ReadSave(save);
      const int grants = (after.diamonds - before.diamonds) / PackDiamonds;
      EXPECT_EQ(grants, paid ? 1 : 0) << "diamonds " << after.diamonds;
      EXPECT_EQ(after.purchaseCount, paid ? 1 : 0);
      EXPECT_EQ(after.hasPurchaseTime, paid);
    }
    if (!anyKilled) break;
    ASSERT_LT(flush, MaxFlushPoints) << "a launch keeps flushing";
  }
  EXPECT_GE(killedAfterPaying, 2) << "the purchase's own flush was among the points";
}
