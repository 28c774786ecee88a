/*
 * Connects a summon's record to its figure on the stage: changes go to the record first, and the
 * shown HP is then taken from it.
 */
#include "Game/Rpg/SummonTrans.h"

#include <utility>

#include "Framework/UI/UIExtentions.h"

void SummonTrans::Setup(const GameChapterData::SaveBattleData& data, float attackRate, float hpRate,
                        std::int32_t index) {
  // The record has to be filled first, since the next line reads its HP.
  summonData.Initialise(data, attackRate, hpRate, index);
  SetShownHp(summonData.Hp());
  UIExtentions::Hide(poisonItem.Get());
}

void SummonTrans::BornAt(Engine::Vector2 position) {
  if (trans) trans->SetAnchoredPosition(position);
  PlayAnimation(SpineAni::Bron, false);
}

void SummonTrans::WalkInPlace(float duration) { WalkOnTheSpot(duration); }

void SummonTrans::UpdateRates(float attackRate, float hpRate) {
  summonData.UpdateRates(attackRate, hpRate);
  SetShownHp(summonData.Hp());
}

void SummonTrans::Die(std::function<void()> done) { FadeOutAndDie(std::move(done), true, true, RemoveDelay); }
