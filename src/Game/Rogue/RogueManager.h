#pragma once
#include <cstdint>
#include <vector>

#include "Entities/BuffEntities.h"
#include "Entities/BuffRefreshEntities.h"
#include "Framework/Common/SingletonComponent.h"
#include "Game/Rogue/BuffCurrency.h"
#include "Game/Rogue/BuffType.h"
#include "Game/Rpg/InnerData.h"
#include "Runtime/OrderedMap.h"

// The pool of the roguelike buffs offered between waves: rolls the cards of a choice, prices a
// reroll, lists a hero's buffs for the deck and writes a taken buff into the run's totals.
//
// It holds only copies of the two tables (taken when it wakes) and no run state: levels,
// currencies, totals and stats belong to the run snapshot and are passed in. Every chance and
// weighted pick is drawn from RandomUtils' shared stream, so a seed replays a roll. A buff
// pointer it returns points into its own table copy and stays valid while the manager lives.
// Main thread only.
class RogueManager : public SingletonComponent<RogueManager> {
 public:
  using BuffStatMap = Engine::OrderedMap<BuffType, float>;
  using CurrencyCountMap = Engine::OrderedMap<BuffCurrency, std::int32_t>;
  // Buff id -> times taken in the run.
  using LevelMap = Engine::OrderedMap<std::int64_t, std::int32_t>;
  using BuffList = std::vector<const BuffEntity*>;

  // Buffs offered per roll.
  static constexpr std::int32_t ChoiceCount = 3;
  // The largest currency total (White left out) that still biases the quality of the cards; a
  // run that holds more is rich enough to be offered anything.
  static constexpr std::int32_t QualityCurrencyLimit = 110;
  // The chance that the third card comes from the buffs the run cannot afford yet.
  static constexpr double UnaffordableThirdChance = 0.3;
  // A Quality from which a buff counts as high quality (the free choice offers only these).
  static constexpr std::int32_t HighQuality = 4;
  // Quality narrowing of the affordable cards: from the rich total only Quality above
  // RichQualityAbove, from the middle total only Quality above MiddleQualityAbove.
  static constexpr std::int32_t RichCurrencyTotal = 15;
  static constexpr std::int32_t RichQualityAbove = 3;
  static constexpr std::int32_t MiddleCurrencyTotal = 8;
  static constexpr std::int32_t MiddleQualityAbove = 1;

  RogueManager();

  // The buff of that id; null (reported as an error) for an id that names no row, so a stale
  // saved id is never dereferenced.
  const BuffEntity* GetBuff(std::int64_t id) const;
  // The buffs of every hero (Type 0 or less) and those of this hero, in table order.
  BuffList GetBuffsForType(std::int64_t heroId) const;

  // Up to ChoiceCount buff ids, in pick order, all distinct. `currencies` gains entries of 0 for
  // Red, Blue and Green when a currency buff comes up (the scarcest gem is looked up in it).
  // highQualityOnly is the free choice: only Quality HighQuality or more, whatever the cost.
  std::vector<std::int64_t> RollBuffChoices(CurrencyCountMap& currencies, const LevelMap& levels, std::int64_t heroId,
                                            bool isFinal, bool highQualityOnly) const;
  // The three picks of a roll from the two pools (both are used up as buffs are picked). A pick
  // whose source is empty or weighs nothing is skipped, so the result may hold fewer ids.
  std::vector<std::int64_t> PickBuffChoices(BuffList affordable, BuffList unaffordable, CurrencyCountMap& currencies,
                                            bool thirdFromUnaffordable, std::int32_t currencyTotal) const;
  // One buff picked by Weight; null for an empty list or weights that sum to nothing.
  static const BuffEntity* PickWeightedBuff(const BuffList& buffs);

  // The White price of the refresh numbered refreshCount (0-based); a negative count is free.
  std::int32_t GetRefreshCost(std::int32_t refreshCount) const;

  // Adds the buff's Effect: plain rates and chances into their totals, the Others family into
  // element 0 of its key's array, AttackCombo truncated; every other type into `stats`.
  static void ApplyBuff(InnerData& totals, BuffStatMap& stats, const BuffEntity& buff);

  // Every buff row by id, in table order (the order the pools are filled in).
  Engine::OrderedMap<std::int64_t, BuffEntity> buffMap;
  // The refresh prices by refresh number (from 1).
  Engine::OrderedMap<std::int64_t, BuffRefreshEntity> buffRefreshMap;
  // The currency each currency buff pays.
  Engine::OrderedMap<BuffType, BuffCurrency> AddCurrencyBuffMap;

 protected:
  void Awake() override;

 private:
  // The sum of every currency but White; 0 above QualityCurrencyLimit.
  static std::int32_t QualityCurrencyTotal(const CurrencyCountMap& currencies);
  // The first table buff of the currency buff that pays the scarcest gem; null when the
  // scarcest currency is no gem or no buff pays it.
  const BuffEntity* ScarcestGemBuff(CurrencyCountMap& currencies) const;
};
