#include "Game/Rogue/RogueManager.h"

#include <cstdint>
#include <vector>

namespace {

void AddToFirst(HeroOtherMap& map, HeroOtherType key, float amount) {
  std::vector<float>& values = map[key];
  if (values.empty()) {
    values.push_back(amount);
  } else {
    values[0] += amount;
  }
}

}  // namespace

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
    default: stats[type] += e; break;
  }
}
