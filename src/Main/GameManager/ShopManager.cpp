/*
 * Decides which offers the shop shows and hands out what the player buys, claims or opens. Lookup
 * indices over the configuration tables are built once, on first demand, while purchases, counters
 * and window starts live in the player record. Several questions also write that record: asking
 * whether a package is available may renew its buy limit, and asking for an ad count may reset it
 * for a new day. The pickers choose at most one package to pop up and stamp it or open its window.
 * Items go out through LootManager; where diamonds, keys or a daily ad claim pay for them, that is
 * booked first.
 */
#include "Main/GameManager/ShopManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string>

#include "Entities/HeroEntities.h"
#include "Entities/ItemEntities.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/CurrencyItemId.h"
#include "Main/GameManager/FeatureManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/ItemType.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/RedPointManager.h"

namespace {

GameDataProxy& Record() { return PlayerManager::PlayerData(); }

std::string IdText(std::int64_t id) { return std::to_string(id); }

// Table and record times may carry different kinds. A local time is converted, so 10:00 at UTC+2
// becomes 08:00; any other kind keeps its clock reading and is merely labelled UTC, so 10:00 stays
// 10:00. Comparisons with TimeUtils::UtcNow() rely on this.
Engine::DateTime AsUtc(const Engine::DateTime& t) {
  if (t.Kind() == Engine::DateTimeKind::Local) return t.ToUniversalTime();
  return Engine::DateTime::SpecifyKind(t, Engine::DateTimeKind::Utc);
}

bool HasRule(const ShopPackageEntity& p, PackageAutoShowType rule) {
  return std::find(p.AutoShowType.begin(), p.AutoShowType.end(), static_cast<std::int32_t>(rule)) !=
         p.AutoShowType.end();
}

// An entry at level 0 does not count as owned; the hero needs a level above 0.
bool IsOwned(std::int64_t heroId) {
  const std::int32_t* level = Record().UnlockedHeroLevelMap().Find(heroId);
  return level && *level > 0;
}

// An automatic offer of the package: its time now, and one more of the day.
void Stamp(const ShopPackageEntity& p) { Record().PackageAutoShowTimeMap().Set(p.Id, TimeUtils::UtcNow()); }
// A package without an entry counts from 0. For packages with a positive priority,
// PickAutoShowPackage puts the count back to 0 once the last stamp is not from today.
void CountOffer(const ShopPackageEntity& p) {
  const std::int32_t* n = Record().PackageAutoShowDailyCountMap().Find(p.Id);
  Record().PackageAutoShowDailyCountMap().Set(p.Id, (n ? *n : 0) + 1);
}
// Clears the chapter result so that one win or loss sets off at most one of the offers that depend
// on it.
void ConsumeResult() { ChapterManager::PrevResult = ChapterManager::ResultNone; }

bool HasRecentPurchase() { return Framework::ProfileManager::Instance()->HasRecentPurchase(); }

// Takes the badge rule as a member pointer and does nothing while no RedPointManager exists, so
// shop code can call it at any stage of startup or shutdown.
void RefreshBadge(void (RedPointManager::*rule)()) {
  if (RedPointManager* badges = RedPointManager::ExistingInstance()) (badges->*rule)();
}

}  // namespace

// Holds pointers to table rows, not copies, so the tables owned by EntityManager must stay loaded
// and in place for as long as the indices are used.
struct ShopManager::Indices {
  // Packages in table order; the pickers walk this order.
  std::vector<const ShopPackageEntity*> packages;
  // The first row with an id wins; a later duplicate is logged and enters no index.
  std::map<std::int64_t, const ShopPackageEntity*> packagesById;
  // Normal packages with IsLimit 1, which run in time windows; the other Normal packages go to
  // `plain`.
  std::vector<const ShopPackageEntity*> limited;
  std::vector<const ShopPackageEntity*> plain;
  // The three hero maps are keyed by HeroId, not by package id, and allow one package per hero and
  // type.
  std::map<std::int64_t, const ShopPackageEntity*> heroLevelUp;
  std::map<std::int64_t, const ShopPackageEntity*> heroUnlock;
  std::map<std::int64_t, const ShopPackageEntity*> heroUnlockLimited;
  std::map<std::int64_t, const PurchaseEntity*> purchases;

  std::vector<const ShopGoldEntity*> gold;
  std::vector<const ShopDiamondEntity*> diamondPacks;
  // Diamond rows with a positive limit are free steps earned by ads; the rest are packs bought
  // through a purchase. Both lists are sorted by rising Diamond.
  std::vector<const ShopDiamondEntity*> diamondAds;
  // Kept in table order, since GetDailyShopItems takes the first band that fits the player's
  // diamonds.
  std::vector<const ShopDailyCellEntity*> bands;
  std::map<std::int64_t, const ShopDailyPoolEntity*> poolRows;
  // Pool number -> [row Id, Weight] in the pool table's order.
  std::map<std::int32_t, std::vector<std::vector<std::int64_t>>> pools;
  // Pool rows taken by the draw under way.
  std::vector<std::int64_t> taken;

  void BuildPackages(const ShopPackageEntities& table) {
    for (const ShopPackageEntity& row : table.Data) {
      if (!packagesById.emplace(row.Id, &row).second) {
        DebugUtils::LogError("ShopManager: table ShopPackage has a second row with id " + IdText(row.Id));
        continue;
      }
      packages.push_back(&row);
      std::map<std::int64_t, const ShopPackageEntity*>* byHero = nullptr;
      // A type outside these four still enters `packages` and `packagesById`, but
      // IsPackageAvailable answers false for it.
      switch (static_cast<PackageType>(row.Type)) {
        case PackageType::Normal: (row.IsLimit == 1 ? limited : plain).push_back(&row); break;
        case PackageType::HeroLevelUp: byHero = &heroLevelUp; break;
        case PackageType::HeroUnlock: byHero = &heroUnlock; break;
        case PackageType::HeroUnlockLimited: byHero = &heroUnlockLimited; break;
      }
      if (byHero && !byHero->emplace(row.HeroId, &row).second) {
        // Which of the two to offer cannot be told: no package is offered at all.
        DebugUtils::LogError("ShopManager: hero " + IdText(row.HeroId) + " has a second package of type " +
                             std::to_string(row.Type) + " (package " + IdText(row.Id) + "); the shop offers no package");
        *this = Indices{};
        // The reset above emptied every index, including `packages`, which this loop is filling,
        // so the walk must stop here or later rows would be offered after all.
        return;
      }
    }
  }

  void Build(EntityManager& entities) {
    // Packages come first because BuildPackages may reset the whole struct; anything indexed
    // before it would be lost with the packages. In this order a package conflict leaves gold,
    // diamonds and the daily shop working.
    BuildPackages(entities.TableOrEmpty<ShopPackageEntities>());
    for (const PurchaseEntity& row : entities.TableOrEmpty<PurchaseEntities>().Data) purchases.emplace(row.Id, &row);

    for (const ShopGoldEntity& row : entities.TableOrEmpty<ShopGoldEntities>().Data) gold.push_back(&row);
    // Sorted stably, so rows with equal amounts keep their table order.
    std::stable_sort(gold.begin(), gold.end(), [](const auto* a, const auto* b) { return a->Gold < b->Gold; });
    for (const ShopDiamondEntity& row : entities.TableOrEmpty<ShopDiamondEntities>().Data) {
      (row.limit > 0 ? diamondAds : diamondPacks).push_back(&row);
    }
    auto byDiamond = [](const ShopDiamondEntity* a, const ShopDiamondEntity* b) { return a->Diamond < b->Diamond; };
    std::stable_sort(diamondPacks.begin(), diamondPacks.end(), byDiamond);
    // The order matters beyond display: GetDiamondAdRowIndex walks this list as the sequence of
    // daily ad steps, from the smallest reward up.
    std::stable_sort(diamondAds.begin(), diamondAds.end(), byDiamond);

    for (const ShopDailyCellEntity& row : entities.TableOrEmpty<ShopDailyCellEntities>().Data) bands.push_back(&row);
    for (const ShopDailyPoolEntity& row : entities.TableOrEmpty<ShopDailyPoolEntities>().Data) {
      poolRows.emplace(row.Id, &row);
      pools[row.Pool].push_back({row.Id, row.Weight});
    }
  }
};

// The constructors and destructor are defined here because Indices is complete only in this file,
// and destroying the pointer to it needs the full type.
ShopManager::ShopManager() = default;
// Copies the base alone. The other manager's indices are not shared, and the copy builds its own
// when first asked.
ShopManager::ShopManager(const ShopManager& other) : SingletonComponent<ShopManager>(other) {}
ShopManager::~ShopManager() = default;

void ShopManager::Awake() {
  // The menu and the battle both ask for packages; the indices are built once.
  if (gameObject() && gameObject()->parent() == nullptr) DontDestroyOnLoad(gameObject());
  Tables();
}

// Builds the indices on the first call and returns the same ones afterwards. Awake calls it early,
// but a question asked before Awake works too, so the methods here go through Tables() and never
// through tables_ directly.
ShopManager::Indices& ShopManager::Tables() {
  if (!tables_) {
    tables_ = std::make_unique<Indices>();
    tables_->Build(EntityManager::InstanceRef());
  }
  return *tables_;
}

// ---------------------------------------------------------------------------------------------
// Packages

const ShopPackageEntity* ShopManager::GetPackage(std::int64_t id) {
  auto it = Tables().packagesById.find(id);
  return it == Tables().packagesById.end() ? nullptr : it->second;
}

// Gives null for an unknown id; CompletePurchase depends on that to refuse a diamond pack whose
// purchase row does not exist.
const PurchaseEntity* ShopManager::GetPurchase(std::int64_t id) {
  auto it = Tables().purchases.find(id);
  return it == Tables().purchases.end() ? nullptr : it->second;
}

std::int32_t ShopManager::GetPackageBuyCount(std::int64_t id) const {
  const std::int32_t* n = Record().PackageBuyCountMap().Find(id);
  return n ? *n : 0;
}

// Dispatches by package type. `end` receives the end of the running window and is MinValue where
// there is none, as for a Normal package without a limit. Not a pure question: for a windowed
// package it may reset the stored buy count.
bool ShopManager::IsPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end) {
  end = Engine::DateTime::MinValue();
  // Once the profile is ad-free the no-ads package has nothing left to sell, whatever its window
  // or buy count says.
  if (p.Id == NoAdsPackageId && Framework::ProfileManager::Instance()->IsAdFree()) return false;
  switch (static_cast<PackageType>(p.Type)) {
    case PackageType::Normal: return IsNormalPackageAvailable(p, end);
    case PackageType::HeroLevelUp: return IsHeroLevelUpPackageAvailable(p, end);
    case PackageType::HeroUnlock: return IsHeroUnlockPackageAvailable(p, end);
    case PackageType::HeroUnlockLimited: return IsHeroUnlockLimitedPackageAvailable(p, end);
  }
  return false;
}

bool ShopManager::IsNormalPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end) {
  end = Engine::DateTime::MinValue();
  // Without a window the buy count covers the whole life of the record. Attempts of 0 or less
  // means no limit; with Attempts 2, the third buy is refused.
  if (p.IsLimit != 1) return p.Attempts <= 0 || GetPackageBuyCount(p.Id) < p.Attempts;
  // A window without length never ends nor advances: no offer, rather than a loop for ever.
  if (p.DurationDay <= 0.0f) return false;
  const Engine::DateTime now = TimeUtils::UtcNow();
  const Engine::DateTime first = AsUtc(p.StartTime);
  // The first window has not begun yet. This also keeps the elapsed days below positive, so k
  // cannot be negative.
  if (first >= now) return false;
  // The windows [start + k d, start + (k + 1) d) follow one another; the running one is found
  // by division, not by stepping through every earlier window.
  Engine::DateTime start = first;
  if (p.IsCircle == 1) {
    const double days = (now - first).TotalDays();
    // With windows of 3 days and 7.5 days since the first start, 7.5 / 3 gives k = 2: the running
    // window starts on day 6 and ends on day 9.
    const double k = std::floor(days / static_cast<double>(p.DurationDay));
    start = TimeUtils::AddDaysClamped(first, k * static_cast<double>(p.DurationDay));
    // Rounding may land one window off.
    while (start > now) start = TimeUtils::AddDaysClamped(start, -static_cast<double>(p.DurationDay));
    while (TimeUtils::AddDaysClamped(start, p.DurationDay) <= now) start = TimeUtils::AddDaysClamped(start, p.DurationDay);
  }
  // A window counts as started only once its start lies strictly before now.
  if (!(start < now) || !(now < TimeUtils::AddDaysClamped(start, p.DurationDay))) return false;
  // Set before the buy limit is tested, so a sold-out package still reports when its window
  // closes.
  end = TimeUtils::AddDaysClamped(start, p.DurationDay);
  if (p.Attempts <= 0) return true;
  // The buy limit renews with each window.
  const Engine::DateTime* bought = Record().PackageBuyTimeMap().Find(p.Id);
  // A last buy before this window's start belongs to an earlier window, so its count no longer
  // applies. The reset is written to the record, which is why RecordPackagePurchase calls the
  // availability test before it adds a buy.
  if (bought && AsUtc(*bought) < start) Record().PackageBuyCountMap().Set(p.Id, 0);
  return GetPackageBuyCount(p.Id) < p.Attempts;
}

// Shared test of the three hero package types, which differ in the record map that holds the
// window start. A hero package can be bought once ever, and its window runs DurationDay days from
// `start`: opened on day 1 at noon for 2 days, it is closed from day 3 at noon on.
bool ShopManager::IsHeroPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end,
                                         const Engine::DateTime& start) const {
  end = Engine::DateTime::MinValue();
  if (p.HeroId <= 0 || GetPackageBuyCount(p.Id) > 0) return false;
  // MinValue is what StartIn returns for a hero whose window was never opened; adding days to it
  // would give a meaningless end.
  if (start == Engine::DateTime::MinValue()) return false;
  end = TimeUtils::AddDaysClamped(AsUtc(start), p.DurationDay);
  return TimeUtils::UtcNow() < end;
}

namespace {
Engine::DateTime StartIn(const LongTimeMap& map, std::int64_t heroId) {
  const Engine::DateTime* start = map.Find(heroId);
  return start ? *start : Engine::DateTime::MinValue();
}
}  // namespace

bool ShopManager::IsHeroLevelUpPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end) {
  return IsHeroPackageAvailable(p, end, StartIn(Record().HeroIdLevelUpPackageShowTimeMap(), p.HeroId));
}

bool ShopManager::IsHeroUnlockPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end) {
  return IsHeroPackageAvailable(p, end, StartIn(Record().HeroIdUnlockPackageShowTimeMap(), p.HeroId));
}

bool ShopManager::IsHeroUnlockLimitedPackageAvailable(const ShopPackageEntity& p, Engine::DateTime& end) {
  return IsHeroPackageAvailable(p, end, StartIn(Record().HeroIdUnlockPackageLimitedShowTimeMap(), p.HeroId));
}

// Pairs each package with the end of its window, so the caller can show a countdown without
// computing the window again.
std::vector<ShopManager::PackageWindow> ShopManager::GetAvailableLimitedPackages() {
  std::vector<PackageWindow> list;
  for (const ShopPackageEntity* p : Tables().limited) {
    Engine::DateTime end;
    if (IsPackageAvailable(*p, end)) list.emplace_back(p, end);
  }
  return list;
}

std::vector<const ShopPackageEntity*> ShopManager::GetAvailablePackages() {
  std::vector<const ShopPackageEntity*> list;
  for (const ShopPackageEntity* p : Tables().plain) {
    Engine::DateTime end;
    if (IsPackageAvailable(*p, end)) list.push_back(p);
  }
  return list;
}

// Walks the window starts in the record rather than the table, so heroes whose window was never
// opened do not appear. `skipOwned` leaves out heroes the player already has: the unlock types
// pass true, while level-up packages are meant for owned heroes and pass false.
std::vector<ShopManager::PackageWindow> ShopManager::HeroPackages(PackageType type, bool skipOwned) {
  const LongTimeMap* starts = nullptr;
  const std::map<std::int64_t, const ShopPackageEntity*>* byHero = nullptr;
  switch (type) {
    case PackageType::HeroLevelUp:
      starts = &Record().HeroIdLevelUpPackageShowTimeMap();
      byHero = &Tables().heroLevelUp;
      break;
    case PackageType::HeroUnlock:
      starts = &Record().HeroIdUnlockPackageShowTimeMap();
      byHero = &Tables().heroUnlock;
      break;
    default:
      starts = &Record().HeroIdUnlockPackageLimitedShowTimeMap();
      byHero = &Tables().heroUnlockLimited;
      break;
  }
  std::vector<PackageWindow> list;
  const Engine::DateTime now = TimeUtils::UtcNow();
  // A copy: the availability test may write the record.
  const auto entries = starts->Entries();
  for (const auto& [hero, start] : entries) {
    auto it = byHero->find(hero);
    if (it == byHero->end()) continue;
    // Tested before availability, because an unlock window can still be running when the hero was
    // gained in another way.
    if (skipOwned && IsOwned(hero)) continue;
    Engine::DateTime end;
    if (!IsPackageAvailable(*it->second, end)) continue;
    const Engine::DateTime windowEnd = TimeUtils::AddDaysClamped(AsUtc(start), it->second->DurationDay);
    if (windowEnd > now) list.emplace_back(it->second, windowEnd);
  }
  return list;
}

std::vector<ShopManager::PackageWindow> ShopManager::GetHeroLevelUpPackages() {
  return HeroPackages(PackageType::HeroLevelUp, false);
}
std::vector<ShopManager::PackageWindow> ShopManager::GetHeroUnlockPackages() {
  return HeroPackages(PackageType::HeroUnlock, true);
}
std::vector<ShopManager::PackageWindow> ShopManager::GetHeroUnlockLimitedPackages() {
  return HeroPackages(PackageType::HeroUnlockLimited, true);
}

Engine::DateTime ShopManager::GetHeroUnlockLimitedStartTime(std::int64_t heroId) const {
  return StartIn(Record().HeroIdUnlockPackageLimitedShowTimeMap(), heroId);
}

// Opens the limited unlock window of an unowned hero and tells whether this call did so. A start
// already in the record blocks it even after the window has run out, so each hero gets this window
// once.
bool ShopManager::StartHeroUnlockLimitedWindow(const ShopPackageEntity& p) {
  if (static_cast<PackageType>(p.Type) != PackageType::HeroUnlockLimited || IsOwned(p.HeroId)) return false;
  if (GetHeroUnlockLimitedStartTime(p.HeroId) != Engine::DateTime::MinValue()) return false;
  Record().HeroIdUnlockPackageLimitedShowTimeMap().Set(p.HeroId, TimeUtils::UtcNow());
  return true;
}

// Works in two phases. Primary packages are tried in order until a rule of one fires, which arms
// the search; from then on the first available package wins, with no rule check of its own. If
// priorities 1, 2 and 3 exist and 1 fires but is sold out, 2 is returned when available, although
// the stamp went to 1. Fallback packages are tried last.
const ShopPackageEntity* ShopManager::PickAutoShowPackage() {
  FeatureManager* features = FeatureManager::Instance();
  if (!features->IsFeatureUnlocked(FeatureType::Shop) || !features->IsFeatureUnlocked(FeatureType::Blessing)) {
    return nullptr;
  }
  std::vector<const ShopPackageEntity*> primary;
  std::vector<const ShopPackageEntity*> fallback;
  for (const ShopPackageEntity* p : Tables().packages) {
    // Priority 0 keeps a package out of both lists. Primary runs 1, 2, 3 and fallback runs -1, -2,
    // -3, so in both the value nearest zero comes first.
    if (p->AutoShowPriority > 0) primary.push_back(p);
    if (p->AutoShowPriority < 0) fallback.push_back(p);
  }
  std::stable_sort(primary.begin(), primary.end(),
                   [](const auto* a, const auto* b) { return a->AutoShowPriority < b->AutoShowPriority; });
  std::stable_sort(fallback.begin(), fallback.end(),
                   [](const auto* a, const auto* b) { return a->AutoShowPriority > b->AutoShowPriority; });

  const Engine::DateTime now = TimeUtils::UtcNow();
  const Engine::DateTime firstOpen = AsUtc(Record().FirstOpenDate());
  // Whole days, cut down: 3 days and 23 hours give 3, so the early days last until four full days
  // have passed since the first open.
  const auto days = static_cast<std::int64_t>((now - firstOpen).TotalDays());
  const bool earlyDays = days <= 3;
  bool armed = false;
  bool dailyFirstOpen = true;
  auto available = [this](const ShopPackageEntity& p) {
    Engine::DateTime end;
    return IsPackageAvailable(p, end);
  };

  for (const ShopPackageEntity* p : primary) {
    if (armed) {
      if (available(*p)) return p;
      continue;
    }
    const Engine::DateTime* stamped = Record().PackageAutoShowTimeMap().Find(p->Id);
    // Read once before the rules run. Stamps set while the rules fire do not change `last` or
    // `lastToday` for this package.
    const Engine::DateTime last = stamped ? *stamped : Engine::DateTime::MinValue();
    const bool lastToday = TimeUtils::IsToday(last);
    // Renews the daily count even if no rule fires, since DailyLoseGame compares that count with
    // an exact value.
    if (!lastToday) Record().PackageAutoShowDailyCountMap().Set(p->Id, 0);
    bool fired = false;
    for (std::int32_t rule : p->AutoShowType) {
      const std::int32_t dailyCount = Record().PackageAutoShowDailyCountMap().Get(p->Id);
      switch (static_cast<PackageAutoShowType>(rule)) {
        // Fires once in the life of a package: after a loss, while it has never been stamped.
        case PackageAutoShowType::LoseGame:
          if (last == Engine::DateTime::MinValue() && ChapterManager::PrevResult == ChapterManager::ResultLoss) {
            ConsumeResult();
            Stamp(*p);
            for (const ShopPackageEntity* q : primary) {
              // The first loss offer stands in for the day's other offers. DailyFirst packages are
              // stamped as shown today, which holds them back once the early days are over.
              if (HasRule(*q, PackageAutoShowType::DailyFirst)) Stamp(*q);
              if (HasRule(*q, PackageAutoShowType::DailyLoseGame)) {
                Stamp(*q);
                // DailyLoseGame fires at a count of 0 or 1, so 2 shuts it for the rest of the day;
                // tomorrow's pass resets the count.
                Record().PackageAutoShowDailyCountMap().Set(q->Id, 2);
              }
            }
            dailyFirstOpen = false;
            fired = true;
          } else if (last == Engine::DateTime::MinValue()) {
            // While this package still waits for its first loss, DailyFirst rules that come later
            // in this pass stay closed, so the first loss offer is not preceded by a daily one
            // from further down the order.
            dailyFirstOpen = false;
          }
          break;
        case PackageAutoShowType::DailyFirst:
          // After the early days this fires once a day, as the stamp makes `lastToday` true.
          // During the early days the stamp is ignored and it can fire on every call.
          if (dailyFirstOpen && (!lastToday || earlyDays)) {
            Stamp(*p);
            CountOffer(*p);
            fired = true;
          }
          break;
        case PackageAutoShowType::DailyLoseGame: {
          // A package that also carries DailyFirst must have made that offer first, so its count
          // stands at 1; without DailyFirst the count must be 0. Firing raises it to 2 or 1, so
          // the rule does not match again that day.
          const std::int32_t expected = HasRule(*p, PackageAutoShowType::DailyFirst) ? 1 : 0;
          if (ChapterManager::PrevResult == ChapterManager::ResultLoss && dailyCount == expected) {
            ConsumeResult();
            Stamp(*p);
            CountOffer(*p);
            fired = true;
          }
          break;
        }
        case PackageAutoShowType::NoPaidQuitGame:
          // Needs a finished chapter, won or lost, no recent purchase and a day later than that of
          // the first open. Availability is tested before firing, unlike in the other rules, so a
          // package that cannot be sold leaves the chapter result for packages after it.
          if ((ChapterManager::PrevResult == ChapterManager::ResultLoss ||
               ChapterManager::PrevResult == ChapterManager::ResultWin) &&
              available(*p) && !HasRecentPurchase() && !TimeUtils::IsToday(firstOpen) && (!lastToday || earlyDays)) {
            ConsumeResult();
            Stamp(*p);
            CountOffer(*p);
            fired = true;
          }
          break;
        default:
          break;
      }
      // At most one rule fires per package, so the order of rules in the table decides when
      // several would match.
      if (fired) break;
    }
    if (fired) {
      armed = true;
      if (available(*p)) return p;
    }
  }
  // Fallback packages replace a triggered offer that had nothing to sell; without a trigger there
  // is no offer at all.
  if (!armed) return nullptr;
  for (const ShopPackageEntity* p : fallback) {
    if (available(*p)) return p;
  }
  return nullptr;
}

const ShopPackageEntity* ShopManager::PickAfterAdPackage() {
  // The caller raises this flag when an offer after an ad is due; while it is down, nothing is
  // picked or stamped.
  if (!NeedCheckNoAdPackageAutoShow) return nullptr;
  for (const ShopPackageEntity* p : Tables().packages) {
    if (!HasRule(*p, PackageAutoShowType::AfterIntAd)) continue;
    Engine::DateTime end;
    // A package that fails is passed over without a stamp or count, so its other rules are not
    // affected.
    if (!IsPackageAvailable(*p, end) || HasRecentPurchase()) continue;
    Stamp(*p);
    CountOffer(*p);
    return p;
  }
  return nullptr;
}

const ShopPackageEntity* ShopManager::PickChapterPackage(std::int64_t chapterId) {
  if (chapterId != PackageChapterId) return nullptr;
  for (const ShopPackageEntity* p : Tables().packages) {
    if (!HasRule(*p, PackageAutoShowType::Chapter3)) continue;
    // Opening the window is enough to pick the package. If it was not opened here, because it has
    // already run or the type does not fit, the ordinary test decides: available and no recent
    // purchase.
    bool taken = StartHeroUnlockLimitedWindow(*p);
    if (!taken) {
      Engine::DateTime end;
      taken = IsPackageAvailable(*p, end) && !HasRecentPurchase();
    }
    if (!taken) continue;
    Stamp(*p);
    CountOffer(*p);
    return p;
  }
  return nullptr;
}

// Offers the most urgent hero package in a fixed order: a running limited unlock, a running
// level-up, a new level-up for an owned hero, a running unlock, then a new unlock for a random
// unowned hero. Running windows come before new ones of the same type. `started` is true only when
// this call opened the window.
const ShopPackageEntity* ShopManager::PickHeroPackage(bool& started) {
  started = false;
  const auto limitedStarts = Record().HeroIdUnlockPackageLimitedShowTimeMap().Entries();
  for (const auto& [hero, start] : limitedStarts) {
    auto it = Tables().heroUnlockLimited.find(hero);
    if (it == Tables().heroUnlockLimited.end() || IsOwned(hero)) continue;
    Engine::DateTime end;
    if (IsPackageAvailable(*it->second, end)) return it->second;
  }
  // Placed after the limited unlocks, so a limited window already running is offered even while
  // the shop feature is locked.
  if (!FeatureManager::Instance()->IsFeatureUnlocked(FeatureType::Shop)) return nullptr;
  if (auto levelUps = GetHeroLevelUpPackages(); !levelUps.empty()) return levelUps.front().first;

  std::vector<std::int64_t> unowned;
  for (const HeroEntity* hero : HeroManager::Instance()->GetHeroes()) {
    if (!IsOwned(hero->Id)) {
      unowned.push_back(hero->Id);
      continue;
    }
    auto it = Tables().heroLevelUp.find(hero->Id);
    // The key alone counts, so a window that has run out also keeps this hero from getting
    // another.
    if (it == Tables().heroLevelUp.end() || Record().HeroIdLevelUpPackageShowTimeMap().ContainsKey(hero->Id)) continue;
    // A hero's level-up window opens once.
    Record().HeroIdLevelUpPackageShowTimeMap().Set(hero->Id, TimeUtils::UtcNow());
    started = true;
    return it->second;
  }
  if (unowned.empty()) return nullptr;
  if (auto unlocks = GetHeroUnlockPackages(); !unlocks.empty()) return unlocks.front().first;
  // Reached only when no unlock window is running. The shuffle varies the hero, and heroes without
  // an unlock package are passed over. Set replaces an earlier start, so unlike a level-up window
  // this one can open again later.
  for (std::int64_t hero : RandomUtils::ShuffledCopy(unowned)) {
    auto it = Tables().heroUnlock.find(hero);
    if (it == Tables().heroUnlock.end()) continue;
    Record().HeroIdUnlockPackageShowTimeMap().Set(hero, TimeUtils::UtcNow());
    started = true;
    return it->second;
  }
  return nullptr;
}

// Books a completed purchase and grants its loot. The result of the availability test is ignored
// on purpose of the flow: a payment that arrives after the window closed is still honoured. The
// count closes one-time hero packages, and the time tells a later window to reset the count.
bool ShopManager::RecordPackagePurchase(const ShopPackageEntity& p, ItemTable* granted) {
  // The availability test renews a window's buy count first, so a buy in a new window is not
  // added onto the last window's.
  Engine::DateTime end;
  IsPackageAvailable(p, end);
  Record().PackageBuyCountMap().Set(p.Id, GetPackageBuyCount(p.Id) + 1);
  Record().PackageBuyTimeMap().Set(p.Id, TimeUtils::UtcNow());
  ItemTable table = LootManager::Instance()->GrantLoot(p.LootId, 0.0f);
  if (granted) *granted = std::move(table);
  return true;
}

// Finds what a store purchase pays for, packages first and then diamond packs, and grants it. A
// package carries its own loot, while a diamond pack takes it from the purchase row. Each call
// grants anew, so it must be made once per payment. On false, `granted` is left as it was.
bool ShopManager::CompletePurchase(std::int64_t purchaseId, ItemTable* granted) {
  // Ids of 0 or less are refused up front, as they could otherwise match a row that has no
  // purchase set.
  if (purchaseId <= 0) return false;
  for (const ShopPackageEntity* p : Tables().packages) {
    if (p->PurchaseId == purchaseId) return RecordPackagePurchase(*p, granted);
  }
  for (const ShopDiamondEntity* pack : Tables().diamondPacks) {
    if (pack->PurchaseID != purchaseId) continue;
    const PurchaseEntity* purchase = GetPurchase(purchaseId);
    if (!purchase) {
      DebugUtils::LogError("ShopManager: diamond pack " + IdText(pack->Id) + " names purchase " + IdText(purchaseId) +
                           ", which has no row");
      return false;
    }
    ItemTable table = LootManager::Instance()->GrantLoot(purchase->LootId, 0.0f);
    if (granted) *granted = std::move(table);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Daily shop

void ShopManager::RefreshDailyShop() {
  GameDataProxy& record = Record();
  // At most one refresh per day; the time is stamped at the end of this method.
  if (TimeUtils::IsToday(record.ShopRefreshTime())) return;
  // Fixes the coefficient that GoldOf multiplies by until the next refresh, so gold amounts stay
  // the same through the day. Before the first chapter the stored value is kept.
  if (record.CurrentChapter() > 0) record.SetGoldShopGoldCoefficient(LootManager::CurrentGoldCoefficient());
  // Both maps must be emptied before GetDailyShopItems runs: with stored cells it would return
  // yesterday's items, and old bought marks would stick to the new ones.
  record.DailyShopIndexPoolItemMap().Clear();
  record.DailyShopIndexBoughtMap().Clear();
  GetDailyShopItems();
  record.SetShopRefreshTime(TimeUtils::UtcNow());
  RefreshBadge(&RedPointManager::RefreshShopBox);
  RefreshBadge(&RedPointManager::RefreshShopDiamond);
  RefreshBadge(&RedPointManager::RefreshShopGold);
}

// Returns the stored items if there are any, otherwise draws a new set and stores it. A new set
// therefore requires clearing the stored map first, as RefreshDailyShop and BuyDailyItem do.
std::vector<ShopManager::DailyItem> ShopManager::GetDailyShopItems() {
  GameDataProxy& record = Record();
  std::vector<DailyItem> items;
  auto& stored = record.DailyShopIndexPoolItemMap();
  if (!stored.empty()) {
    auto indices = stored.Keys();
    // The stored index is the cell's position by price, so sorting the keys restores the order in
    // which the set was drawn up.
    std::sort(indices.begin(), indices.end());
    for (std::int32_t index : indices) {
      auto row = Tables().poolRows.find(stored.Get(index));
      if (row == Tables().poolRows.end()) {
        DebugUtils::LogError("ShopManager: daily cell " + std::to_string(index) + " holds pool row " +
                             IdText(stored.Get(index)) + ", which has no row; skipped");
        continue;
      }
      items.push_back({row->second, record.DailyShopIndexBoughtMap().Get(index)});
    }
    return items;
  }

  const std::int32_t diamonds = LootManager::Instance()->GetDiamonds();
  // Any negative balance is read as -1 for the lower bound, so it can fit only a band whose lowest
  // value is below 0.
  const std::int32_t d = diamonds >= 0 ? diamonds : -1;
  const ShopDailyCellEntity* band = nullptr;
  for (const ShopDailyCellEntity* row : Tables().bands) {
    if (row->PlayerDiamond.size() < 2) {
      DebugUtils::LogError("ShopManager: daily band " + IdText(row->Id) + " has no [lowest, highest]; skipped");
      continue;
    }
    // A negative highest value means no upper bound: [100, -1] fits 100 diamonds and more, [0, 99]
    // fits 0 to 99 with both ends included.
    if (row->PlayerDiamond[0] <= d && (row->PlayerDiamond[1] < 0 || diamonds <= row->PlayerDiamond[1])) {
      band = row;
      break;
    }
  }
  // Nothing is stored in this case, so the next call tries to draw again.
  if (!band) return items;

  // Remembers rows across the six cells of one draw, so no row is offered twice; it must be empty
  // before the first cell.
  Tables().taken.clear();
  for (const auto* cell : {&band->Cell1, &band->Cell2, &band->Cell3, &band->Cell4, &band->Cell5, &band->Cell6}) {
    if (const ShopDailyPoolEntity* row = RollDailyCell(*cell)) items.push_back({row, false});
  }
  // Sorted before storing, since the position becomes the index that prices, bought marks and
  // BuyDailyItem use.
  std::stable_sort(items.begin(), items.end(),
                   [](const DailyItem& a, const DailyItem& b) { return a.Row->OriginalPrice < b.Row->OriginalPrice; });
  for (std::size_t i = 0; i < items.size(); ++i) stored.Set(static_cast<std::int32_t>(i), items[i].Row->Id);
  return items;
}

// Draws in two steps: the cell's [pool, weight] entries choose a pool, then the pool's [row Id,
// weight] entries choose a row. Returns null when the cell can offer nothing, and otherwise adds
// the row to `taken`.
const ShopDailyPoolEntity* ShopManager::RollDailyCell(const std::vector<std::vector<std::int64_t>>& cell) {
  Indices& t = Tables();
  HeroManager* heroes = HeroManager::Instance();
  LootManager* loot = LootManager::Instance();
  const bool heroToBuy = heroes->NextLockedHero() != nullptr;
  auto acceptable = [&](std::int64_t rowId) {
    if (std::find(t.taken.begin(), t.taken.end(), rowId) != t.taken.end()) return false;
    auto row = t.poolRows.find(rowId);
    if (row == t.poolRows.end()) return false;
    const ItemEntity* item = loot->GetItem(row->second->ItemId);
    if (!item) return false;
    switch (static_cast<ItemType>(item->Type)) {
      // Currency for unlocking heroes is of no use once no locked hero is left.
      case ItemType::HeroUnlockCurrency: return heroToBuy;
      // Shards need an entry for their hero in the level map. The key is enough here, even at
      // level 0, which is looser than IsOwned.
      case ItemType::HeroShard: return Record().UnlockedHeroLevelMap().ContainsKey(item->RelatedID);
      default: return true;
    }
  };
  // Judges a weight by its low 32 bits as a signed number: 4294967296 becomes 0 and 3000000000
  // becomes negative, so neither counts as positive.
  auto positive = [](std::int64_t weight) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(weight)) > 0; };

  // The draw repeats until a row is accepted; it ends only if some row can be drawn and accepted.
  bool any = false;
  for (const auto& entry : cell) {
    if (entry.size() < 2 || !positive(entry[1])) continue;
    auto pool = t.pools.find(static_cast<std::int32_t>(entry[0]));
    if (pool == t.pools.end()) continue;
    for (const auto& row : pool->second) {
      if (positive(row[1]) && acceptable(row[0])) any = true;
    }
  }
  if (!any) {
    DebugUtils::LogError("ShopManager: a daily cell holds no row it may offer; it stays empty");
    return nullptr;
  }
  for (;;) {
    const std::int32_t pick = RandomUtils::PickWeightedRowLong(cell, 1, {});
    if (pick < 0) return nullptr;
    auto pool = t.pools.find(static_cast<std::int32_t>(cell[static_cast<std::size_t>(pick)][0]));
    if (pool == t.pools.end()) continue;
    const std::int32_t rowPick = RandomUtils::PickWeightedRowLong(pool->second, 1, {});
    if (rowPick < 0) continue;
    const std::int64_t rowId = pool->second[static_cast<std::size_t>(rowPick)][0];
    // A refused row restarts with the choice of pool, not just of row, so a pool whose rows are
    // all refused gives its share to the others instead of trapping the loop.
    if (!acceptable(rowId)) continue;
    t.taken.push_back(rowId);
    return t.poolRows.at(rowId);
  }
}

// Goes by the stored cells and not by the bought marks alone, so a mark without a cell does not
// count.
std::int32_t ShopManager::CountDailyBought() {
  std::int32_t count = 0;
  const auto& stored = Record().DailyShopIndexPoolItemMap();
  for (std::int32_t index : stored.Keys()) {
    if (Record().DailyShopIndexBoughtMap().Get(index)) ++count;
  }
  return count;
}

// The discount starts at one step and grows by one with each item bought from the current set.
// With a step of 0.1 and two items bought it is 0.1 + 0.1 * 2 = 0.3.
float ShopManager::GetDailyDiscount() {
  return DailyDiscountStep + DailyDiscountStep * static_cast<float>(CountDailyBought());
}

std::int32_t ShopManager::GetDailyItemPrice(std::int32_t index) {
  const std::int64_t* rowId = Record().DailyShopIndexPoolItemMap().Find(index);
  if (!rowId) return 0;
  auto row = Tables().poolRows.find(*rowId);
  if (row == Tables().poolRows.end()) return 0;
  const float factor = 1.0f - GetDailyDiscount();
  // Rounds to the nearest whole diamond, halves to the even number in the default rounding mode.
  // An original price of 100 at a discount of 0.3 gives 70.
  return static_cast<std::int32_t>(std::nearbyint(factor * static_cast<float>(row->second->OriginalPrice)));
}

// Sells one stored item for diamonds. An unknown index, an item already bought or a lack of
// diamonds gives nullopt and changes nothing in the daily maps.
std::optional<ItemTable> ShopManager::BuyDailyItem(std::int32_t index, bool& rerolled) {
  rerolled = false;
  GameDataProxy& record = Record();
  const std::int64_t* rowId = record.DailyShopIndexPoolItemMap().Find(index);
  if (!rowId || record.DailyShopIndexBoughtMap().Get(index)) return std::nullopt;
  auto row = Tables().poolRows.find(*rowId);
  if (row == Tables().poolRows.end()) return std::nullopt;
  // Taken before the bought mark is set, because the mark raises the discount: this item is
  // charged at the discount shown before the purchase.
  const std::int32_t price = GetDailyItemPrice(index);
  LootManager* loot = LootManager::Instance();
  if (!loot->HasDiamonds(price) || !loot->SpendDiamonds(price)) return std::nullopt;
  record.DailyShopIndexBoughtMap().Set(index, true);
  ItemTable table;
  table.Insert(row->second->ItemId, row->second->cnt);
  ItemTable granted = loot->GrantItems(table, 0.0f);
  // The last item of the set was bought, so a new set is drawn at once and the discount falls back
  // to one step. ShopRefreshTime is not touched, so the next day still brings its own refresh.
  // `rerolled` tells the caller that old indices now mean other items.
  if (CountDailyBought() == static_cast<std::int32_t>(record.DailyShopIndexPoolItemMap().Count())) {
    record.DailyShopIndexPoolItemMap().Clear();
    record.DailyShopIndexBoughtMap().Clear();
    GetDailyShopItems();
    rerolled = true;
  }
  return granted;
}

// ---------------------------------------------------------------------------------------------
// Diamonds

const std::vector<const ShopDiamondEntity*>& ShopManager::GetDiamondPacks() { return Tables().diamondPacks; }
const std::vector<const ShopDiamondEntity*>& ShopManager::GetDiamondAdSteps() { return Tables().diamondAds; }

// Gives the index of the ad step to offer next; an index equal to the number of steps means none
// is left today.
std::int32_t ShopManager::GetDiamondAdRowIndex() {
  GameDataProxy& record = Record();
  if (!TimeUtils::IsToday(record.DiamondAdTime())) {
    // The count belongs to an earlier day. It is reset in the record as well, because
    // ClaimDiamondAd adds 1 to the stored value.
    record.SetDiamondAdCount(0);
    return 0;
  }
  const auto& steps = Tables().diamondAds;
  std::int64_t c = record.DiamondAdCount();
  for (std::size_t i = 0;; ++i) {
    // The size is tested first, so steps[i] is not read past the end; an empty table gives 0,
    // which equals its size and reads as no step left.
    if (i == steps.size() || c <= 0) return static_cast<std::int32_t>(i);
    c -= steps[i]->limit;
  }
}

std::optional<ItemTable> ShopManager::ClaimDiamondAd() {
  // Must come before the time is stamped: it resets a count from an earlier day, and after the
  // stamp that old count would pass for today's.
  const std::int32_t i = GetDiamondAdRowIndex();
  const auto& steps = Tables().diamondAds;
  if (i >= static_cast<std::int32_t>(steps.size())) return std::nullopt;
  GameDataProxy& record = Record();
  record.SetDiamondAdTime(TimeUtils::UtcNow());
  record.SetDiamondAdCount(record.DiamondAdCount() + 1);
  RefreshBadge(&RedPointManager::RefreshShopDiamond);
  ItemTable table;
  table.Insert(static_cast<std::int64_t>(CurrencyItemId::Diamond), steps[static_cast<std::size_t>(i)]->Diamond);
  return LootManager::Instance()->GrantItems(table, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Gold

float ShopManager::GetGoldShopCoefficient() const { return Record().GoldShopGoldCoefficient(); }

const std::vector<const ShopGoldEntity*>& ShopManager::GetGoldRows() { return Tables().gold; }

// The upper limit is the largest float below 2^31. Converting a bigger value to a 32-bit integer
// would be undefined, so huge amounts stop there and negative ones at 0. A row of 1000 at a
// coefficient of 1.5 gives 1500.
std::int32_t ShopManager::GoldOf(const ShopGoldEntity& row) const {
  const float gold = row.Gold * GetGoldShopCoefficient();
  return static_cast<std::int32_t>(std::clamp(gold, 0.0f, 2147483520.0f));
}

std::optional<ItemTable> ShopManager::BuyGold(const ShopGoldEntity& row) {
  // An ad row would otherwise give its gold for nothing.
  if (row.Cost <= 0) return std::nullopt;
  LootManager* loot = LootManager::Instance();
  // The gold is granted only after the diamonds are really spent; a failed spend ends here with
  // nothing given.
  if (!loot->HasDiamonds(row.Cost) || !loot->SpendDiamonds(row.Cost)) return std::nullopt;
  ItemTable table;
  table.Insert(static_cast<std::int64_t>(CurrencyItemId::Gold), GoldOf(row));
  return loot->GrantItems(table, 0.0f);
}

// Counts today's gold ads and writes a 0 to the record when the last one was on another day, so
// ClaimGoldAd can add to the stored value.
std::int32_t ShopManager::GetGoldAdCount() {
  GameDataProxy& record = Record();
  if (TimeUtils::IsToday(record.GoldAdTime())) return record.GoldAdCount();
  record.SetGoldAdCount(0);
  return 0;
}

std::optional<ItemTable> ShopManager::ClaimGoldAd(const ShopGoldEntity& row) {
  // Paid rows are refused, as BuyGold handles them. The count is shared by all ad rows and
  // compared with the limit of the row asked for. This test must precede the time stamp, which
  // would make an old count look like today's.
  if (row.Cost > 0 || GetGoldAdCount() >= row.limit) return std::nullopt;
  GameDataProxy& record = Record();
  record.SetGoldAdTime(TimeUtils::UtcNow());
  record.SetGoldAdCount(record.GoldAdCount() + 1);
  RefreshBadge(&RedPointManager::RefreshShopGold);
  ItemTable table;
  table.Insert(static_cast<std::int64_t>(CurrencyItemId::Gold), GoldOf(row));
  return LootManager::Instance()->GrantItems(table, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Key chests

std::int32_t ShopManager::GetKeyCount(bool epic) const {
  // A negative stored number reads as no keys.
  return std::max(epic ? Record().EpicKeyNumber() : Record().RareKeyNumber(), 0);
}

Engine::DateTime ShopManager::GetKeyAdTime(bool epic) const {
  return epic ? Record().EpicKeyAdTime() : Record().RareKeyAdTime();
}

bool ShopManager::IsKeyAdReady(bool epic) const { return !TimeUtils::IsToday(GetKeyAdTime(epic)); }

// Includes the special chest itself. With a threshold of 9, a count of 9 gives 1, so the next
// chest is special; right after a special chest the count is 1 and the result 9.
std::int32_t ShopManager::GetEpicKeysUntilSpecial() const {
  return SpecialChestThreshold + 1 - Record().EpicKeySpecialCount();
}

// Opens chests for keys or for one daily ad and returns all loot together. The keys or the ad time
// are booked before the loot is granted. `count` is a wish: the ad path sets it to 1, and the key
// path cuts it to the keys held, so asking for 10 with 3 keys opens 3.
std::optional<ItemTable> ShopManager::OpenKeyChests(bool epic, std::int32_t count, bool viaAd) {
  GameDataProxy& record = Record();
  if (viaAd) {
    // One chest a day per kind; the ad is offered only while it is ready.
    if (!IsKeyAdReady(epic)) return std::nullopt;
    count = 1;
    if (epic) {
      record.SetEpicKeyAdTime(TimeUtils::UtcNow());
    } else {
      record.SetRareKeyAdTime(TimeUtils::UtcNow());
    }
  } else {
    const std::int32_t held = epic ? record.EpicKeyNumber() : record.RareKeyNumber();
    count = std::min(count, held);
    if (count <= 0) {
      // Nothing opens; a negative key number reads as none and is stored so.
      if (held < 0) (epic ? record.SetEpicKeyNumber(0) : record.SetRareKeyNumber(0));
      return std::nullopt;
    }
    if (epic) {
      record.SetEpicKeyNumber(held - count);
    } else {
      record.SetRareKeyNumber(held - count);
    }
  }
  if (count <= 0) return std::nullopt;

  std::vector<std::int64_t> loots;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!epic) {
      loots.push_back(RareChestLootId);
      continue;
    }
    // Decided chest by chest, so a batch can contain a special one. With a threshold of 9, counts
    // 0 to 8 give ordinary epic chests and count 9 gives the special one.
    if (record.EpicKeySpecialCount() >= SpecialChestThreshold) {
      record.SetEpicKeySpecialCount(0);
      loots.push_back(SpecialEpicChestLootId);
    } else {
      loots.push_back(EpicChestLootId);
    }
    // Runs for the special chest too, so the count stands at 1 after it, not 0.
    // GetEpicKeysUntilSpecial relies on this.
    record.SetEpicKeySpecialCount(record.EpicKeySpecialCount() + 1);
  }
  try {
    EventDispatcher::OnOpenKeyBox(count);
    RefreshBadge(&RedPointManager::RefreshShopBox);
  } catch (...) {
    // The chests are paid for: they open whatever the counters do.
    DebugUtils::LogException(std::current_exception());
  }
  return LootManager::Instance()->GrantLootList(loots, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Badges

// Supplied before main, so the badges are right even before the manager first comes up.
const bool ShopManager::badgeRulesRegistered_ = (ShopManager::RegisterBadgeRules(), true);

// Runs during static initialization, so it may only store the rules. Each lambda fetches the
// manager when its badge is evaluated, not now, and SetCondition has to work before main.
void ShopManager::RegisterBadgeRules() {
  RedPointManager::SetCondition(RedPointType::ShopBox, [] {
    ShopManager* shop = Instance();
    // Lit while either kind of chest can be opened, by a daily ad or with a key in hand.
    return shop->IsKeyAdReady(false) || shop->IsKeyAdReady(true) || shop->GetKeyCount(false) > 0 ||
           shop->GetKeyCount(true) > 0;
  });
  RedPointManager::SetCondition(RedPointType::ShopDiamond, [] {
    ShopManager* shop = Instance();
    // Lit while an ad step is left; the index equals the number of steps once all are used.
    // Evaluating it can reset the daily count in the record.
    return shop->GetDiamondAdRowIndex() < static_cast<std::int32_t>(shop->GetDiamondAdSteps().size());
  });
  RedPointManager::SetCondition(RedPointType::ShopGold, [] {
    ShopManager* shop = Instance();
    std::size_t adRows = 0;
    // Rows with a Cost of 0 or less are the ad rows, the same test that ClaimGoldAd and BuyGold
    // use to tell the two kinds apart.
    for (const ShopGoldEntity* row : shop->GetGoldRows()) adRows += row->Cost <= 0 ? 1 : 0;
    return shop->GetGoldAdCount() < static_cast<std::int32_t>(adRows);
  });
}
