/*
 * Keeps the buff tables and works out rolls, refresh prices and the effect of a taken buff. Awake
 * fills buffMap and buffRefreshMap, which the other methods only read. A roll runs in stages:
 * RollBuffChoices sorts the eligible buffs into payable and not payable, PickBuffChoices draws the
 * cards by weight, and ScarcestGemBuff may replace a drawn currency buff. Random draws happen in a
 * fixed order, first the chance for the third card, then a weighted pick per card with a tie-break
 * where needed; changing that order changes what a seed replays.
 */
#include "Game/Rogue/RogueManager.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "Framework/Managers/EntityManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"

namespace {

// Creates the array on first use and leaves elements after the first alone: adding 0.5 and then
// 0.25 to a new key gives one element of 0.75.
void AddToFirst(HeroOtherMap& map, HeroOtherType key, float amount) {
  std::vector<float>& values = map[key];
  if (values.empty()) {
    values.push_back(amount);
  } else {
    values[0] += amount;
  }
}

std::int32_t Held(const RogueManager::CurrencyCountMap& currencies, BuffCurrency currency) {
  const std::int32_t* held = currencies.Find(currency);
  return held ? *held : 0;
}

// A Cost entry is [currency, amount]; an entry without its amount asks for nothing.
bool CanPay(const BuffEntity& buff, const RogueManager::CurrencyCountMap& currencies) {
  // One short entry is enough to refuse, and a buff without any cost can be paid.
  for (const auto& entry : buff.Cost) {
    if (entry.size() < 2) continue;
    if (Held(currencies, static_cast<BuffCurrency>(entry[0])) < entry[1]) return false;
  }
  return true;
}

void RemoveId(RogueManager::BuffList& pool, std::int64_t id) {
  std::erase_if(pool, [id](const BuffEntity* buff) { return buff->Id == id; });
}

void RemoveNegativeTypes(RogueManager::BuffList& pool) {
  std::erase_if(pool, [](const BuffEntity* buff) { return buff->Type < 0; });
}

bool IsGem(BuffCurrency currency) {
  return currency == BuffCurrency::Red || currency == BuffCurrency::Blue || currency == BuffCurrency::Green;
}

}  // namespace

RogueManager::RogueManager() {
  // Read in both directions: PickBuffChoices asks whether a type pays a currency, ScarcestGemBuff
  // searches for the type that pays a given one.
  AddCurrencyBuffMap.Insert(BuffType::CurrencyGreen, BuffCurrency::Green);
  AddCurrencyBuffMap.Insert(BuffType::CurrencyBlue, BuffCurrency::Blue);
  AddCurrencyBuffMap.Insert(BuffType::CurrencyRed, BuffCurrency::Red);
}

void RogueManager::Awake() {
  // Emptied first, so waking again reloads the rows instead of reporting each as a repeat. Buff
  // pointers handed out earlier do not survive this.
  buffMap.Clear();
  buffRefreshMap.Clear();
  EntityManager& tables = EntityManager::InstanceRef();
  // Copies, so the pool never points into a table cache that may go with another scene. A
  // repeated id keeps its first row, as a lookup by id would find it.
  for (const BuffEntity& row : tables.TableOrEmpty<BuffEntities>().Data) {
    if (!buffMap.Insert(row.Id, row)) {
      DebugUtils::LogError("Buff table: a second row with the id " + std::to_string(row.Id));
    }
  }
  for (const BuffRefreshEntity& row : tables.TableOrEmpty<BuffRefreshEntities>().Data) {
    if (!buffRefreshMap.Insert(row.Id, row)) {
      DebugUtils::LogError("BuffRefresh table: a second row with the id " + std::to_string(row.Id));
    }
  }
}

const BuffEntity* RogueManager::GetBuff(std::int64_t id) const {
  const BuffEntity* buff = buffMap.Find(id);
  if (!buff) DebugUtils::LogError("No buff with the id " + std::to_string(id));
  return buff;
}

RogueManager::BuffList RogueManager::GetBuffsForType(std::int64_t heroId) const {
  BuffList buffs;
  // Bound by reference because the address is kept: it has to be that of the map's own row. For
  // hero 3, Types -1, 0 and 3 are listed and 4 is not. Levels and cost play no part.
  for (const auto& [id, buff] : buffMap) {
    if (buff.Type <= 0 || buff.Type == heroId) buffs.push_back(&buff);
  }
  return buffs;
}

std::int32_t RogueManager::QualityCurrencyTotal(const CurrencyCountMap& currencies) {
  // Summed wide: no count the snapshot can hold makes the sum wrap.
  std::int64_t total = 0;
  for (const auto& [currency, count] : currencies) {
    if (currency != BuffCurrency::White) total += count;
  }
  // A sum of 110 is returned as it is, while 111 becomes 0, which is below both thresholds and so
  // lifts the quality narrowing. The limit also makes the cast lossless.
  if (total > QualityCurrencyLimit || total < 0) return 0;
  return static_cast<std::int32_t>(total);
}

std::vector<std::int64_t> RogueManager::RollBuffChoices(CurrencyCountMap& currencies, const LevelMap& levels,
                                                        std::int64_t heroId, bool isFinal, bool highQualityOnly) const {
  const std::int32_t total = QualityCurrencyTotal(currencies);
  BuffList affordable;
  BuffList unaffordable;
  for (const auto& [id, buff] : buffMap) {
    // A MaxLv below 1 means no cap. With MaxLv 3, a buff taken twice can still come up and one
    // taken three times cannot.
    if (buff.MaxLv >= 1) {
      const std::int32_t* taken = levels.Find(id);
      if (taken && *taken >= buff.MaxLv) continue;
    }
    if (buff.Type > 0 && buff.Type != heroId) continue;
    // Only Type -1 is held back from a final choice; other negative types stay in.
    if (buff.Type == -1 && isFinal) continue;
    if (highQualityOnly) {
      // The free choice: its cost does not matter.
      if (buff.Quality >= HighQuality) affordable.push_back(&buff);
      continue;
    }
    (CanPay(buff, currencies) ? affordable : unaffordable).push_back(&buff);
  }
  // When nothing is unaffordable, as in a free choice, the chance is not drawn and the shared
  // random stream does not advance.
  const bool thirdFromUnaffordable = !unaffordable.empty() && RandomUtils::Chance(UnaffordableThirdChance);
  return PickBuffChoices(std::move(affordable), std::move(unaffordable), currencies, thirdFromUnaffordable, total);
}

std::vector<std::int64_t> RogueManager::PickBuffChoices(BuffList affordable, BuffList unaffordable,
                                                        CurrencyCountMap& currencies, bool thirdFromUnaffordable,
                                                        std::int32_t currencyTotal) const {
  // A total of 7 narrows nothing, 8 to 14 asks for a Quality above 1, and 15 or more for one above
  // 3.
  const bool narrowed = currencyTotal >= MiddleCurrencyTotal;
  const std::int32_t qualityAbove = currencyTotal >= RichCurrencyTotal ? RichQualityAbove : MiddleQualityAbove;

  std::vector<std::int64_t> choices;
  for (std::int32_t pick = 0; pick < ChoiceCount; ++pick) {
    BuffList source;
    // Checked again here because the earlier picks may have emptied the unaffordable pool.
    if (pick == ChoiceCount - 1 && thirdFromUnaffordable && !unaffordable.empty()) {
      source = unaffordable;
    } else {
      for (const BuffEntity* buff : affordable) {
        if (!narrowed || buff->Quality > qualityAbove) source.push_back(buff);
      }
      // When no affordable buff meets the quality bar, the whole affordable pool is used rather
      // than losing the card.
      if (source.empty()) source = affordable;
    }

    const BuffEntity* buff = PickWeightedBuff(source);
    if (!buff) continue;

    if (AddCurrencyBuffMap.Contains(static_cast<BuffType>(buff->BuffEnum))) {
      // A null result keeps the buff that was drawn.
      if (const BuffEntity* topUp = ScarcestGemBuff(currencies)) {
        // The table-wide replacement may name a buff already offered; a second card of it
        // would be the same offer twice, so this pick is dropped instead.
        if (std::find(choices.begin(), choices.end(), topUp->Id) != choices.end()) continue;
        buff = topUp;
      }
    }

    // A choice offers at most one buff of negative Type from the pools: the first one clears the
    // rest out of both. This comes after the replacement, so the Type of the buff really offered
    // counts.
    if (buff->Type < 0) {
      RemoveNegativeTypes(affordable);
      RemoveNegativeTypes(unaffordable);
    }
    choices.push_back(buff->Id);
    // Keeps the ids distinct. After a replacement, it is the replacement's id that is removed.
    RemoveId(affordable, buff->Id);
    RemoveId(unaffordable, buff->Id);
  }
  return choices;
}

const BuffEntity* RogueManager::ScarcestGemBuff(CurrencyCountMap& currencies) const {
  // A gem never held has no entry and would be overlooked; at 0 it can count as the scarcest.
  for (BuffCurrency gem : {BuffCurrency::Red, BuffCurrency::Blue, BuffCurrency::Green}) {
    if (!currencies.Contains(gem)) currencies.Insert(gem, 0);
  }
  std::vector<BuffCurrency> scarcest;
  std::int32_t least = 0;
  for (const auto& [currency, count] : currencies) {
    if (currency == BuffCurrency::White) continue;
    // A smaller count restarts the list and an equal one joins it: Red 2, Blue 0, Green 0 ends
    // with Blue and Green.
    if (scarcest.empty() || count < least) {
      scarcest.assign(1, currency);
      least = count;
    } else if (count == least) {
      scarcest.push_back(currency);
    }
  }
  // The list is never empty, as the gems were just entered. A single candidate is taken without a
  // random draw.
  const BuffCurrency currency = scarcest.size() == 1 ? scarcest.front() : RandomUtils::PickElement(scarcest);
  // The map may hold a currency that is neither White nor a gem; if that is the scarcest, there is
  // no replacement.
  if (!IsGem(currency)) return nullptr;

  for (const auto& [type, pays] : AddCurrencyBuffMap) {
    if (pays != currency) continue;
    for (const auto& [id, buff] : buffMap) {
      if (static_cast<BuffType>(buff.BuffEnum) == type) return &buff;
    }
  }
  return nullptr;
}

const BuffEntity* RogueManager::PickWeightedBuff(const BuffList& buffs) {
  // Filled in the order of buffs, so the index picked from the weights names the same entry there.
  std::vector<std::int32_t> weights;
  weights.reserve(buffs.size());
  for (const BuffEntity* buff : buffs) weights.push_back(buff->Weight);
  const std::int32_t index = RandomUtils::PickWeightedIndex(weights);
  if (index < 0 || static_cast<std::size_t>(index) >= buffs.size()) return nullptr;
  return buffs[static_cast<std::size_t>(index)];
}

std::int32_t RogueManager::GetRefreshCost(std::int32_t refreshCount) const {
  if (refreshCount < 0) return 0;
  // Refresh 0 reads row 1. The count is widened before 1 is added, so even the largest count does
  // not overflow.
  if (const BuffRefreshEntity* row = buffRefreshMap.Find(std::int64_t{refreshCount} + 1)) return row->BallNum;
  // Beyond the table the price stays at its last (highest-numbered) row's.
  const BuffRefreshEntity* last = nullptr;
  // The map keeps table order, so its final row need not have the highest id, and all are
  // compared. With rows 1 to 5, count 5 and beyond cost what row 5 says. An empty table gives 0.
  for (const auto& [id, row] : buffRefreshMap) {
    if (!last || id > last->Id) last = &row;
  }
  return last ? last->BallNum : 0;
}

// Effects are only ever added, so a buff applied twice counts double.
void RogueManager::ApplyBuff(InnerData& totals, BuffStatMap& stats, const BuffEntity& buff) {
  const float e = buff.Effect;
  const auto type = static_cast<BuffType>(buff.BuffEnum);
  switch (type) {
    case BuffType::AttackRate: totals.AttackRate += e; break;
    case BuffType::DamageReduction: totals.DamageReduction += e; break;
    case BuffType::DefenseRate: totals.DefenseRate += e; break;
    case BuffType::TwiceChance: totals.TwiceChance += e; break;
    case BuffType::CriticalChance: totals.CriticalChance += e; break;
    case BuffType::CriticalDamage: totals.CriticalDamage += e; break;
    // The fraction is cut off at each call, not from the sum: 1.5 applied twice adds 2, not 3.
    case BuffType::AttackCombo: totals.AttackCombo += static_cast<std::int32_t>(e); break;
    case BuffType::LifeSteal: totals.LifeSteal += e; break;
    case BuffType::Evasion: totals.Evasion += e; break;
    case BuffType::PoisonAttack: AddToFirst(totals.OthersRate, HeroOtherType::Poison, e); break;
    case BuffType::PoisonRadius: totals.RadiusRate += e; break;
    case BuffType::FreezeRate: AddToFirst(totals.Others, HeroOtherType::Freeze, e); break;
    case BuffType::FreezeKill: AddToFirst(totals.OthersExtra, HeroOtherType::Freeze, e); break;
    case BuffType::FreezeRadius: totals.RadiusRate += e; break;
    case BuffType::SubSummonAtkNum: AddToFirst(totals.Others, HeroOtherType::Summon, e); break;
    case BuffType::SummonAtkAdd: AddToFirst(totals.OthersRate, HeroOtherType::Summon, e); break;
    case BuffType::SummonHpAdd: AddToFirst(totals.OthersExtra, HeroOtherType::Summon, e); break;
    case BuffType::RandomAtkNum: AddToFirst(totals.Others, HeroOtherType::Assassin, e); break;
    case BuffType::AssCriticalDamage: totals.CriticalDamage += e; break;
    case BuffType::Block: totals.BlockChance += e; break;
    // Types without a case, the currency buffs among them, add up here under their own key.
    default: stats[type] += e; break;
  }
}
