/*
 * Runs the pause popup, whose active state drives the pause. Show and Hide merely toggle the
 * object; OnEnable then requests the pause and redraws the contents, and OnDisable gives the pause
 * back and tells the hide listeners. Any way of hiding the popup thus resumes through the same
 * path. The taken buffs and the hero's stats are read afresh at each showing, and the leave
 * question and buff bubble start closed.
 */
#include "Game/Popup/PopupLayout.h"
#include "Game/Popup/PauseGame.h"

#include <fmt/format.h>

#include <utility>

#include "Core/GameObject.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/PopupBase.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameManager.h"
#include "Game/Popup/PauseGameDataItem.h"
#include "Game/Popup/SkillItem.h"
#include "Game/Rogue/RogueManager.h"
#include "Game/Rpg/HeroData.h"
#include "Game/Rpg/RpgManager.h"

void PauseGame::Show() { UIExtentions::Show(this); }

void PauseGame::Hide() { UIExtentions::Hide(this); }

// The caller keeps the token, which RemoveHideListener needs to take the listener off again.
Engine::Event<>::Token PauseGame::AddHideListener(std::function<void()> action) {
  return hideEvent_.Add(std::move(action));
}

void PauseGame::RemoveHideListener(Engine::Event<>::Token token) { hideEvent_.Remove(token); }

// holdsPause_ records whether this popup made a request. Without a game none is made, and
// OnDisable then releases none, which keeps the count balanced.
void PauseGame::OnEnable() {
  // One counted pause request from the showing to the hiding.
  if (GameManager* game = GameManager::ExistingInstance(); game != nullptr && !holdsPause_) {
    game->SetPaused(true);
    holdsPause_ = true;
  }
  ShowTakenBuffs();
  ShowStats();
  if (Engine::GameObject* leave = leavePopup.Get()) leave->SetActive(false);
  if (Engine::Transform* bubble = detailPopTrans.Get()) UIExtentions::Hide(bubble);
  PopupLayout::RebuildNowAndNextFrame(layout.Get());
}

void PauseGame::OnDisable() {
  if (holdsPause_) {
    holdsPause_ = false;
    if (GameManager* game = GameManager::ExistingInstance()) game->SetPaused(false);
  }
  // Raised after the pause is released, so listeners run once this popup's request is gone. It is
  // raised even when no pause was held.
  hideEvent_.Raise();
}

// The old items are destroyed before the game is looked up, so without a game the list is empty
// instead of stale.
void PauseGame::ShowTakenBuffs() {
  Engine::Transform* parent = skillLayout.Get();
  UIExtentions::DestroyChildren(parent);
  GameManager* game = GameManager::ExistingInstance();
  if (game == nullptr) return;
  RogueManager* pool = RogueManager::Instance();
  Engine::Ref<PauseGame> self(this);
  for (const auto& [id, count] : game->GetSelectedBuffCounts()) {
    if (id < 1 || count < 1) continue;
    // A saved id that no longer names a buff is left out rather than shown blank.
    const BuffEntity* buff = pool->GetBuff(id);
    if (buff == nullptr) continue;
    SkillItem* item = UIExtentions::InstantiateShownAs(skillItemTemplate.Get(), parent);
    if (item == nullptr) return;
    item->SetBuff(buff, count);
    // The count is captured by value and shows the number taken when the list was built.
    item->clickEvent = [self](SkillItem* clicked, const BuffEntity* b, std::int32_t n) {
      if (PauseGame* live = self.Get()) live->ShowBuffDetail(clicked, b, n);
    };
  }
}

void PauseGame::ShowBuffDetail(SkillItem* item, const BuffEntity* buff, std::int32_t count) {
  Engine::Transform* bubble = detailPopTrans.Get();
  if (bubble == nullptr || buff == nullptr) return;
  UIExtentions::Show(bubble);
  if (item != nullptr) {
    if (const Engine::Transform* anchor = item->detailPos.Get()) bubble->SetPosition(anchor->position());
  }
  UIExtentions::SetLocalizedTag(detailDetailTxt.Get(), buff->DescLanguage);
  if (const ItemBgTemplate* frames = detailBgTemplate.Get()) frames->ApplyFrame(detailBgImg.Get(), buff->Quality);
  // A buff taken once shows no count; from 2 on the text appears.
  if (Engine::Text* countText = detailCountTxt.Get()) {
    UIExtentions::SetShown(countText, count > 1);
    if (count > 1) countText->SetText(fmt::format(fmt::runtime(DetailCountFormat), count));
  }
  PopupLayout::RebuildNowAndNextFrame(detailLayout.Get());
}

// Row numbers are positions in dataItems, so the scene must list its rows in this order: health,
// defense, attack, critical chance, critical damage, evasion, damage reduction, life steal. The
// last five are shown as percentages. Without a hero the rows keep their previous text.
void PauseGame::ShowStats() {
  const RpgManager* fight = RpgManager::ExistingInstance();
  const HeroData* hero = fight != nullptr ? fight->GetHeroData() : nullptr;
  if (hero == nullptr) return;
  SetStatRow(0, hero->OuterHpMax(), hero->HpMax(), false);
  SetStatRow(1, hero->OuterDefense(), hero->Defense(), false);
  SetStatRow(2, hero->OuterAttack(), hero->Attack(), false);
  SetStatRow(3, hero->OuterCriticalChance(), hero->CriticalChance(), true);
  SetStatRow(4, hero->OuterCriticalDamage(), hero->CriticalDamage(), true);
  SetStatRow(5, hero->OuterEvasion(), hero->Evasion(), true);
  SetStatRow(6, hero->OuterDamageReduction(), hero->DamageReduction(), true);
  SetStatRow(7, hero->OuterLifeSteal(), hero->LifeSteal(), true);
}

// The outer value is the base and the current one includes the run's changes. With base 100 and
// current 120, the row shows 120 in the buff colour, the arrow, and 100 beside it. An equal or
// lower current value uses the common colour and hides both the arrow and the base.
void PauseGame::SetStatRow(std::int32_t row, float base, float current, bool isPercent) {
  // A scene with fewer rows than stats is allowed; the extra stats are skipped.
  if (row < 0 || row >= static_cast<std::int32_t>(dataItems.size())) return;
  PauseGameDataItem* item = dataItems[static_cast<std::size_t>(row)].Get();
  if (item == nullptr) return;
  const auto format = [isPercent](float v) {
    return isPercent ? UIExtentions::FormatPercent(v) : UIExtentions::AbbreviateFloor(v);
  };
  const bool raised = base < current;
  if (Engine::Text* inner = item->innerTxt.Get()) {
    inner->SetText(format(current));
    inner->SetColor(raised ? item->buffColor : item->commonColor);
  }
  if (Engine::Image* arrow = item->arrowImg.Get()) UIExtentions::SetShown(arrow, raised);
  if (Engine::Text* outer = item->outerTxt.Get()) {
    UIExtentions::SetShown(outer, raised);
    if (raised) outer->SetText(format(base));
  }
}

void PauseGame::OnClickSetting() {
  if (PopupBase* settings = settingPopup.Get()) settings->ShowPopup(nullptr, 0);
  // Real time: the run is paused behind the settings.
  SystemUtils::DelayCall(
      [] {
        // The manager is looked up when the delay ends, so one that has gone by then is skipped.
        if (AdManager* ads = AdManager::ExistingInstance()) ads->ShowHalfInterstitial(MediationType::Special);
      },
      SettingAdDelaySeconds)
      .SetUpdate(true);
}

// This merely opens the question; the run is left by OnClickLeaveYes.
void PauseGame::OnClickLeave() {
  if (Engine::GameObject* leave = leavePopup.Get()) leave->SetActive(true);
}

void PauseGame::OnClickLeaveYes() {
  GameManager* game = GameManager::ExistingInstance();
  // With no game there is no run to leave, so the popup just closes.
  if (game == nullptr) {
    Hide();
    return;
  }
  Engine::Ref<PauseGame> self(this);
  // Hidden only once the menu has loaded, so the run stays paused until then.
  game->LeaveRun([self] {
    if (PauseGame* live = self.Get()) live->Hide();
  });
}

void PauseGame::OnClickLeaveNo() {
  if (Engine::GameObject* leave = leavePopup.Get()) leave->SetActive(false);
}

// Hiding is what resumes the run, through OnDisable.
void PauseGame::OnClickBack() { Hide(); }

void PauseGame::OnDetailPopMaskClick() {
  if (Engine::Transform* bubble = detailPopTrans.Get()) UIExtentions::Hide(bubble);
}
