// The battle currencies and the buff flow of GameManager.
#include <algorithm>
#include <cmath>

#include "Framework/MobileAds/AdManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Rogue/RogueManager.h"
#include "Game/Rpg/RpgManager.h"
#include "Main/Event/EventDispatcher.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"

namespace {
GameChapterData& Run() { return GameChapterDataManager::data; }

// The held counts are optional in the run record, so the map is created on first use. The
// reference points into the record itself, which means a write through it changes the run
// directly.
GameChapterData::CurrencyCountMap& Currencies() {
  auto& run = Run();
  if (!run.BuffCurrencyCount) run.BuffCurrencyCount.emplace();
  return *run.BuffCurrencyCount;
}

GameChapterData::IdCountMap& SelectedCounts() {
  auto& run = Run();
  if (!run.BuffSelectedCount) run.BuffSelectedCount.emplace();
  return *run.BuffSelectedCount;
}
}  // namespace

// --- currencies ---

void GameManager::AddBuffCurrency(BuffCurrency currency, std::int32_t amount) {
  // Two tallies grow together: what is held now, and what the chapter has collected.
  // SpendBuffCurrency lowers only the first, so after gaining 5 and spending 3 the held count is 2
  // and the collected count is 5.
  auto& run = Run();
  if (!run.ChapterCollectCurrencyCount) run.ChapterCollectCurrencyCount.emplace();
  Currencies()[currency] += amount;
  (*run.ChapterCollectCurrencyCount)[static_cast<std::int32_t>(currency)] += amount;
  // A trial run leaves after both tallies are updated, so the player can still spend the currency
  // while events and races see nothing.
  if (run.isTryHero) return;

  auto addRaceScore = [amount](ActivityIDEnum race) {
    // The lookup can give null, in which case the race score is skipped.
    if (auto* activity = ActivityManager::Instance()->GetActivity<LimitedActivityManager>(race))
      activity->AddScore(amount);
  };
  switch (currency) {
    case BuffCurrency::Red:
    case BuffCurrency::Blue:
    case BuffCurrency::Green:
      EventDispatcher::OnGotGem(amount, run.heroId);
      addRaceScore(ActivityIDEnum::LimitedActivityGemTotal);
      break;
    case BuffCurrency::White:
      addRaceScore(ActivityIDEnum::LimitedActivityBallTotal);
      break;
    default:
      break;
  }
}

std::int32_t GameManager::SpendBuffCurrency(BuffCurrency currency, std::int32_t amount) {
  std::int32_t& held = Currencies()[currency];
  const std::int32_t before = held;
  // Clamped at zero: with 3 held, a request for 5 leaves 0 and returns 3. The events and the bonus
  // below use this real amount, not the requested one.
  held = std::max(0, held - amount);
  const std::int32_t spent = before - held;
  const auto& run = Run();
  // The currency is already taken here. A trial run skips the cost events and also the white bonus
  // below.
  if (run.isTryHero) return spent;
  switch (currency) {
    case BuffCurrency::Red:
    case BuffCurrency::Blue:
    case BuffCurrency::Green:
      EventDispatcher::OnCostGem(spent);
      break;
    case BuffCurrency::White: {
      EventDispatcher::OnCostBall(spent, run.heroId);
      const auto* rate = GetEquipStats().Find(EquipStatType::HpMaxAttackDefenseRateAfterRogueWhite);
      // The bonus grows with each ball really spent: a rate of 0.02 and 3 balls give 0.06. The
      // value goes to the hero's equip stats and, when a fight exists, its max HP rate is raised
      // by the same amount. Spending nothing applies nothing.
      if (rate != nullptr && spent > 0) {
        const float v = (*rate)[0] * static_cast<float>(spent);
        const float values[1] = {v};
        HeroData::ApplyEquipStat(EquipStatType::HpMaxAttackDefenseRateAfterRogueWhite, values);
        if (RpgManager* fight = rpgManager.Get()) fight->AddHpMaxRate(v);
      }
      break;
    }
    default:
      break;
  }
  return spent;
}

std::int32_t GameManager::GetBuffCurrency(BuffCurrency currency) const {
  const auto& counts = Run().BuffCurrencyCount;
  // Reading never creates the map or an entry; a missing one counts as zero. This keeps the query
  // const, unlike Currencies().
  if (!counts) return 0;
  const std::int32_t* held = counts->Find(currency);
  return held ? *held : 0;
}

void GameManager::CollectClawItems(const ClawCatchCounts& counts) {
  for (const auto& [type, count] : counts) {
    switch (type) {
      case ClawCollectionType::Ball: AddBuffCurrency(BuffCurrency::White, count); break;
      case ClawCollectionType::Gem1: AddBuffCurrency(BuffCurrency::Green, count); break;
      case ClawCollectionType::Gem2: AddBuffCurrency(BuffCurrency::Blue, count); break;
      case ClawCollectionType::Gem3: AddBuffCurrency(BuffCurrency::Red, count); break;
      case ClawCollectionType::Special: AddBuffCurrency(BuffCurrency::Special, count); break;
    }
  }
  RefreshCurrencyHud();
}

void GameManager::GrantStartCurrencies() {
  const HeroData::EquipStatMap& equip = GetEquipStats();
  // Start amounts go through AddBuffCurrency, so they also count as collected and, outside a
  // trial, score like any other gain. The fraction of the stat is dropped: 2.9 grants 2.
  auto start = [&](EquipStatType type, BuffCurrency currency) {
    if (const auto* v = equip.Find(type)) AddBuffCurrency(currency, static_cast<std::int32_t>((*v)[0]));
  };
  start(EquipStatType::StartBlue, BuffCurrency::Blue);
  start(EquipStatType::StartRed, BuffCurrency::Red);
  start(EquipStatType::StartGreed, BuffCurrency::Green);
  if (const float* t = GetTalentStats().Find(TalentIdType::StartCurrency); t != nullptr && *t > 0.0f) {
    // A fractional talent value is rounded up: 1.2 gives two draws. Each draw picks its currency
    // separately and grants one unit.
    const auto draws = static_cast<std::int32_t>(std::ceil(*t));
    for (std::int32_t i = 0; i < draws; ++i)
      AddBuffCurrency(static_cast<BuffCurrency>(RandomUtils::NextExcluding(3) + 1), 1);
  }
  RefreshCurrencyHud();
}

// --- buff flow ---

void GameManager::ShowRogueChoice(bool resumed) {
  GameChapterData& run = Run();
  run.gameState = GameState::Rogue;
  // A fresh choice starts the refresh index below zero by the number of extra refreshes: with 2 it
  // starts at -2 and reaches 0 after two rolls. A resumed choice keeps the saved index and ad
  // flag, so reopening it does not hand the extra refreshes out again.
  if (!resumed) {
    std::int32_t free = 0;
    if (const auto* v = GetEquipStats().Find(EquipStatType::ExtraRogueRefresh)) free = static_cast<std::int32_t>((*v)[0]);
    run.buffRefreshIndex = -free;
    run.buffRefreshAdShowed = false;
  }
  if (screens.showChoices)
    screens.showChoices(heroId, resumed, Currencies(), SelectedCounts(), run.buffRefreshIndex, chapter,
                        run.buffGetAllCount, IsFinalRogueChoice(), run.buffRefreshAdShowed);
  GameChapterDataManager::SaveBattle();
}

void GameManager::ShowSpecialRogueChoice(Callback done) {
  // A handler takes over the whole choice. specialBuffDone stays unset then, so buying and
  // refreshing in this class do not treat a special choice as open.
  if (specialRogueChoiceHandler) {
    specialRogueChoiceHandler(std::move(done));
    return;
  }
  if (!screens.showSpecialChoices) {
    // No choice screen: the board still goes on in a completion, never inside this call.
    GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(done), 0.0f));
    return;
  }
  // A non-empty specialBuffDone is what marks the special choice as open; OnBuyBuff,
  // OnRefreshChoices and OnRefreshAdResult all branch on it. The counters are reset before the
  // screen opens because they are passed to it.
  specialBuffDone = std::move(done);
  specialRefreshCount = 0;
  specialRefreshAdUsed = false;
  ReopenSpecialChoices();
}

void GameManager::ReopenSpecialChoices() {
  if (screens.showSpecialChoices)
    screens.showSpecialChoices(heroId, Currencies(), SelectedCounts(), specialRefreshCount, IsFinalRogueChoice(),
                               specialRefreshAdUsed);
}

// Does not check the price: a caller that must refuse an unaffordable buff calls CanAfford first.
// Taking the same buff again raises its count and applies its effect once more.
void GameManager::TakeBuff(const BuffEntity* buff, bool free) {
  if (buff == nullptr) return;
  if (!free) {
    SpendCosts(*buff);
    RefreshCurrencyHud();
  }
  SelectedCounts()[buff->Id] += 1;
  ApplyTakenBuff(buff);
}

void GameManager::SpendCosts(const BuffEntity& buff) {
  // Each cost row is a currency followed by an amount; shorter rows are ignored here and in
  // CanAfford alike.
  for (const auto& pair : buff.Cost)
    if (pair.size() >= 2) SpendBuffCurrency(static_cast<BuffCurrency>(pair[0]), pair[1]);
}

bool GameManager::CanAfford(const BuffEntity& buff) const {
  for (const auto& pair : buff.Cost)
    if (pair.size() >= 2 && pair[1] > GetBuffCurrency(static_cast<BuffCurrency>(pair[0]))) return false;
  return true;
}

void GameManager::ApplyTakenBuff(const BuffEntity* buff) {
  if (buff == nullptr) return;
  if (!isTryHero) EventDispatcher::OnBuyBuff();
  // The fight and the board may be absent. The effect that needs them is then skipped, while the
  // selected count raised by the caller stays.
  RpgManager* fight = rpgManager.Get();
  const auto kind = static_cast<BuffType>(buff->BuffEnum);
  switch (kind) {
    case BuffType::HpMaxRate:
      if (fight) fight->AddHpMaxRate(buff->Effect);
      break;
    case BuffType::Heal:
      if (fight) fight->HealHero(buff->Effect);
      break;
    case BuffType::ClawScale:
      if (PuzzleManager* board = puzzleManager.Get()) board->AddClawScale(buff->Effect);
      break;
    case BuffType::CurrencyGreen:
    case BuffType::CurrencyBlue:
    case BuffType::CurrencyRed: {
      BuffCurrency currency = kind == BuffType::CurrencyGreen  ? BuffCurrency::Green
                              : kind == BuffType::CurrencyBlue ? BuffCurrency::Blue
                                                                         : BuffCurrency::Red;
      // The colour chosen from the kind is only the fallback; an entry in the pool's map wins over
      // it.
      if (const BuffCurrency* mapped = RogueManager::Instance()->AddCurrencyBuffMap.Find(kind))
        currency = *mapped;
      AddBuffCurrency(currency, static_cast<std::int32_t>(buff->Effect));
      RefreshCurrencyHud();
      break;
    }
    default:
      // Any kind without its own case above is handed to the fight as a whole buff.
      if (fight) fight->ApplyHeroBuff(buff);
      break;
  }
}

void GameManager::OnBuyBuff(const BuffEntity* buff) {
  if (buff == nullptr) return;
  Engine::Ref<GameManager> self(this);
  if (specialBuffDone) {
    TakeBuff(buff, true);
    // The callback is moved out and the member cleared before anything can run it, so the callback
    // finds the special choice closed and may open another. The explicit nullptr matters because a
    // moved-from std::function has an unspecified value.
    Callback done = std::move(specialBuffDone);
    specialBuffDone = nullptr;
    if (RpgManager* fight = rpgManager.Get())
      fight->PlayHeroBuffEffect(std::move(done));
    else if (done)
      GameExtension::RegisterTween(SystemUtils::DelayCall(std::move(done), 0.0f));
    if (screens.hideChoicePanel) screens.hideChoicePanel();
    return;
  }
  // An unaffordable buff changes nothing and leaves the panel open.
  if (!CanAfford(*buff)) return;
  TakeBuff(buff, false);
  if (RpgManager* fight = rpgManager.Get())
    fight->PlayHeroBuffEffect([self] {
      // The manager may be destroyed before the effect calls back, so it is reached through the
      // Ref rather than a captured this.
      if (GameManager* live = self.Get()) live->OnBuffTaken();
    });
  if (screens.hideChoicePanel) screens.hideChoicePanel();
}

void GameManager::ShowRewardedForBuff(std::function<void(bool)> result) {
  AdManager::Instance()->ShowRewardedUnit(RvUnitType::Buff, RvLogType::InnerBuff, std::move(result),
                                          MediationType::Common, true);
}

void GameManager::OnBuyBuffByAd(const BuffEntity* buff) {
  if (buff == nullptr) return;
  // Only the id is kept across the video; the buff is looked up again in the answer, and nothing
  // is spent if it is no longer found.
  const std::int64_t id = buff->Id;
  Engine::Ref<GameManager> self(this);
  ShowRewardedForBuff([self, id](bool rewarded) {
    GameManager* live = self.Get();
    if (live == nullptr || !rewarded) return;
    const BuffEntity* taken = RogueManager::Instance()->GetBuff(id);
    if (taken == nullptr) return;
    // The cost is still charged, but without CanAfford: a price of 5 with 2 held takes the 2 and
    // the buff is granted.
    live->TakeBuff(taken, false);
    if (RpgManager* fight = live->rpgManager.Get())
      fight->PlayHeroBuffEffect([self] {
        if (GameManager* g = self.Get()) g->OnBuffTaken();
      });
    if (live->screens.hideChoicePanel) live->screens.hideChoicePanel();
  });
}

void GameManager::OnGetAllBuffs(const BuffList& buffs) {
  // Ids, not pointers: the answer comes frames later.
  std::vector<std::int64_t> ids;
  for (const BuffEntity* buff : buffs)
    if (buff != nullptr) ids.push_back(buff->Id);
  Engine::Ref<GameManager> self(this);
  ShowRewardedForBuff([self, ids](bool rewarded) {
    GameManager* live = self.Get();
    if (live == nullptr || !rewarded) return;
    std::vector<const BuffEntity*> taken;
    for (std::int64_t id : ids)
      if (const BuffEntity* buff = RogueManager::Instance()->GetBuff(id)) taken.push_back(buff);
    // All costs are paid before any effect is applied, so currency granted by one buff cannot pay
    // for another. With 2 red held, a buff granting 3 and one costing 4 end at 3 red; paying one
    // by one in that order would end at 1.
    for (const BuffEntity* buff : taken) live->SpendCosts(*buff);
    live->RefreshCurrencyHud();
    for (const BuffEntity* buff : taken) {
      SelectedCounts()[buff->Id] += 1;
      live->ApplyTakenBuff(buff);
    }
    // Counts once for the whole set, however many buffs it held.
    Run().buffGetAllCount += 1;
    if (RpgManager* fight = live->rpgManager.Get())
      fight->PlayHeroBuffEffect([self] {
        if (GameManager* g = self.Get()) g->OnBuffTaken();
      });
    if (live->screens.hideChoicePanel) live->screens.hideChoicePanel();
  });
}

void GameManager::OnBuffTaken() {
  GameChapterData& run = Run();
  // The counter falls first and then decides. From 3, the next two buffs each open another choice
  // (2, then 1) and the third reaches 0 and starts the battle.
  run.startExtraRogueCount -= 1;
  if (run.startExtraRogueCount > 0) {
    ShowRogueChoice(false);
    return;
  }
  // Only a counter below zero may roll for the bonus choice, so the buff that brings it to exactly
  // 0 never does. The flag is set before the choice opens, so the bonus buff cannot roll for
  // another.
  if (run.startExtraRogueCount < 0 && !run.isExtraRogue) {
    if (const auto* v = GetEquipStats().Find(EquipStatType::ExtraRogueBuff); v != nullptr && RandomUtils::Chance((*v)[0])) {
      run.isExtraRogue = true;
      ShowRogueChoice(false);
      return;
    }
  }
  StartBattle();
  // The early returns need no save of their own, since ShowRogueChoice saves.
  GameChapterDataManager::SaveBattle();
}

void GameManager::RollNormalChoicesAgain() {
  GameChapterData& run = Run();
  if (screens.fillChoices) screens.fillChoices(heroId, false, Currencies(), SelectedCounts(), IsFinalRogueChoice());
  // The index rises before the refresh display and the save, so both carry the new value.
  run.buffRefreshIndex += 1;
  if (screens.updateRefresh)
    screens.updateRefresh(run.buffRefreshIndex, run.buffRefreshAdShowed, GetBuffCurrency(BuffCurrency::White));
  if (!isTryHero) EventDispatcher::OnRefreshBuff();
  GameChapterDataManager::SaveBattle();
}

void GameManager::OnRefreshChoices() {
  RogueManager* pool = RogueManager::Instance();
  const std::int32_t white = GetBuffCurrency(BuffCurrency::White);
  if (specialBuffDone) {
    // The special choice prices its refreshes by its own counter, which starts at 0, and leaves
    // the run's refresh index untouched.
    const std::int32_t price = pool->GetRefreshCost(specialRefreshCount);
    if (white < price) return;
    SpendBuffCurrency(BuffCurrency::White, price);
    RefreshCurrencyHud();
    specialRefreshCount += 1;
    ReopenSpecialChoices();
    if (!isTryHero) EventDispatcher::OnRefreshBuff();
    return;
  }
  // The price is asked before RollNormalChoicesAgain raises the index, so it belongs to the
  // refresh being bought now.
  const std::int32_t price = pool->GetRefreshCost(Run().buffRefreshIndex);
  if (white < price) return;
  SpendBuffCurrency(BuffCurrency::White, price);
  RefreshCurrencyHud();
  RollNormalChoicesAgain();
}

void GameManager::OnRefreshChoicesByAd() {
  Engine::Ref<GameManager> self(this);
  ShowRewardedForBuff([self](bool rewarded) {
    if (GameManager* live = self.Get()) live->OnRefreshAdResult(rewarded);
  });
}

void GameManager::OnRefreshAdResult(bool rewarded) {
  if (!rewarded) return;
  // Which choice gets the refresh is decided when the video answers, not when it was requested.
  if (specialBuffDone) {
    specialRefreshAdUsed = true;
    // A video refresh costs no white balls but still advances the counter: used first, it makes
    // the next paid refresh priced for count 1 instead of 0.
    specialRefreshCount += 1;
    ReopenSpecialChoices();
    if (!isTryHero) EventDispatcher::OnRefreshBuff();
    return;
  }
  // Set before the roll, which passes the flag to the panel and saves it with the run.
  Run().buffRefreshAdShowed = true;
  RollNormalChoicesAgain();
}
