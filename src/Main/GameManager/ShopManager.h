#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Entities/PurchaseEntities.h"
#include "Entities/ShopDailyCellEntities.h"
#include "Entities/ShopDailyPoolEntities.h"
#include "Entities/ShopDiamondEntities.h"
#include "Entities/ShopGoldEntities.h"
#include "Entities/ShopPackageEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Main/GameManager/ItemTable.h"
#include "Main/GameManager/ShopPackageType.h"
#include "Runtime/DateTime.h"

// The shop. Its package side: when each package is on offer (windows, buy limits, repetition),
// the lists the pages show and the pickers that choose a package to open on their own. Its
// currency side: the daily shop of six drawn items, gold for diamonds or ads, diamonds for ads,
// and the key chests. Pickers only choose; the caller opens the package. Every lasting state is
// in the record; the manager keeps the indices it builds once from the tables, plus two fields.
// Returned rows point into the loaded tables and stay valid while the table cache lives.
class ShopManager : public SingletonComponent<ShopManager> {
 public:
  // A package with the end of its running window (the zero time where the type has none).
  using PackageWindow = std::pair<const ShopPackageEntity*, Engine::DateTime>;
  // One cell of the daily shop.
  struct DailyItem {
    const ShopDailyPoolEntity* Row = nullptr;
    bool Bought = false;
  };

  // Loots of the key chests, and how many epic chests lie between two special ones.
  static constexpr std::int64_t RareChestLootId = 1021;
  static constexpr std::int64_t EpicChestLootId = 1022;
  static constexpr std::int64_t SpecialEpicChestLootId = 1023;
  static constexpr std::int32_t SpecialChestThreshold = 19;
  // The package withheld while the player is ad-free.
  static constexpr std::int64_t NoAdsPackageId = 3;
  // The chapter whose first win may offer a package.
  static constexpr std::int64_t PackageChapterId = 3;
  static constexpr std::int32_t DailyCellCount = 6;
  // Each item bought from a daily set takes this much more off the next one.
  static constexpr float DailyDiscountStep = 0.1f;

  ShopManager();
  // A copy builds its own indices from the loaded tables on first use.
  ShopManager(const ShopManager& other);
  ~ShopManager() override;

  // Set by the battle: true after its end forced an interstitial, false when one is shown in a
  // run. While true an interstitial's close may offer an AfterIntAd package.
  bool NeedCheckNoAdPackageAutoShow = false;
  // An automatic offer the menu could not open yet (the store was not ready); the menu's own.
  const ShopPackageEntity* AutoPackageToShow = nullptr;

  // --- packages ---
  const ShopPackageEntity* GetPackage(std::int64_t id);
  const PurchaseEntity* GetPurchase(std::int64_t id);
  std::int32_t GetPackageBuyCount(std::int64_t id) const;
  bool IsPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end);
  bool IsNormalPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end);
  bool IsHeroLevelUpPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end);
  bool IsHeroUnlockPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end);
  bool IsHeroUnlockLimitedPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end);
  std::vector<PackageWindow> GetAvailableLimitedPackages();
  std::vector<const ShopPackageEntity*> GetAvailablePackages();
  std::vector<PackageWindow> GetHeroLevelUpPackages();
  std::vector<PackageWindow> GetHeroUnlockPackages();
  std::vector<PackageWindow> GetHeroUnlockLimitedPackages();
  Engine::DateTime GetHeroUnlockLimitedStartTime(std::int64_t heroId) const;
  // Opens the limited unlock window of an unowned hero, once; false for anything else.
  bool StartHeroUnlockLimitedWindow(const ShopPackageEntity& p);
  // The menu's entry flow; none when nothing is due.
  const ShopPackageEntity* PickAutoShowPackage();
  // The hero packages' rotation; started is true when this call opened a new window.
  const ShopPackageEntity* PickHeroPackage(bool& started);
  // After an interstitial closed.
  const ShopPackageEntity* PickAfterAdPackage();
  // After a won chapter.
  const ShopPackageEntity* PickChapterPackage(std::int64_t chapterId);

  // A completed store purchase of a package (its loot, buy count and time) or a diamond pack
  // (its diamonds). False when the purchase is sold by neither (another manager's). The granted
  // table, for the reward popup, goes to granted when given.
  bool CompletePurchase(std::int64_t purchaseId, ItemTable* granted = nullptr);

  // --- daily shop ---
  // Once per UTC day: the gold factor of the day, a new set, the shop badges.
  void RefreshDailyShop();
  // The stored set by cell index; draws one when none is stored (none for a diamond count that
  // no band holds). A cell whose pools hold nothing it may offer stays out of the set.
  std::vector<DailyItem> GetDailyShopItems();
  std::int32_t CountDailyBought();
  float GetDailyDiscount();
  std::int32_t GetDailyItemPrice(std::int32_t index);
  // Pays and grants the cell's item; rerolled when that was the last cell of the set and a new
  // set was drawn. None for a bought or empty cell or diamonds short.
  std::optional<ItemTable> BuyDailyItem(std::int32_t index, bool& rerolled);

  // --- diamonds ---
  // The store's diamond packs, ascending by diamonds.
  const std::vector<const ShopDiamondEntity*>& GetDiamondPacks();
  const std::vector<const ShopDiamondEntity*>& GetDiamondAdSteps();
  // The step of the diamond-ad track now due; the track's length when today's are used up.
  std::int32_t GetDiamondAdRowIndex();
  std::optional<ItemTable> ClaimDiamondAd();

  // --- gold ---
  float GetGoldShopCoefficient() const;
  // Ascending by gold.
  const std::vector<const ShopGoldEntity*>& GetGoldRows();
  // For diamonds; none for an ad row (Cost <= 0) or diamonds short.
  std::optional<ItemTable> BuyGold(const ShopGoldEntity& row);
  std::int32_t GetGoldAdCount();
  // After a rewarded ad; none for a row sold for diamonds or when today's claims reach its limit.
  std::optional<ItemTable> ClaimGoldAd(const ShopGoldEntity& row);

  // --- key chests (epic false: rare) ---
  std::int32_t GetKeyCount(bool epic) const;
  Engine::DateTime GetKeyAdTime(bool epic) const;
  // The kind's daily ad opening is not used today.
  bool IsKeyAdReady(bool epic) const;
  std::int32_t GetEpicKeysUntilSpecial() const;
  // With keys: at most the keys held. By ad: exactly one chest, only while the kind's ad is
  // ready. None when nothing was opened.
  std::optional<ItemTable> OpenKeyChests(bool epic, std::int32_t count, bool viaAd);

  // Supplies the rules of the shop badges (chests, diamond ads, gold ads) to the badge manager.
  // Done before main; again by whoever cleared the badge rules (tests).
  static void RegisterBadgeRules();

 protected:
  void Awake() override;

 private:
  struct Indices;
  Indices& Tables();

  const ShopDailyPoolEntity* RollDailyCell(const std::vector<std::vector<std::int64_t>>& cell);
  bool IsHeroPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end, const Engine::DateTime& start) const;
  std::vector<PackageWindow> HeroPackages(PackageType type, bool skipOwned);
  bool RecordPackagePurchase(const ShopPackageEntity& p, ItemTable* granted);
  std::int32_t GoldOf(const ShopGoldEntity& row) const;

  static const bool badgeRulesRegistered_;
  std::unique_ptr<Indices> tables_;
};
