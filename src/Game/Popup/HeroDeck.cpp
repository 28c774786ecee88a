/*
 * Builds a list of buff cells for one hero and shows a description bubble for the cell that is
 * tapped. ShowDeck clears the old cells, creates new ones and gives them a callback that leads to
 * ShowBuffDetail.
 */
#include "Game/Popup/PopupLayout.h"
#include "Game/Popup/HeroDeck.h"

#include "Core/GameObject.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Popup/HeroDeckItem.h"
#include "Game/Rogue/RogueManager.h"

void HeroDeck::ShowDeck(const HeroEntity& hero) {
  UIExtentions::Show(this);
  Engine::Transform* parent = contentLayout.Get();
  UIExtentions::DestroyChildren(parent);
  Engine::Ref<HeroDeck> self(this);
  for (const BuffEntity* buff : RogueManager::Instance()->GetBuffsForType(hero.Id)) {
    if (buff == nullptr) continue;
    HeroDeckItem* item = UIExtentions::InstantiateShownAs(itemTemplate.Get(), parent);
    // Without a template or parent the next cells would fail as well, so the loop ends.
    if (item == nullptr) return;
    item->SetBuff(buff);
    // The callback holds a Ref, so a click after the deck is destroyed does nothing.
    item->clickEvent = [self](HeroDeckItem* clicked, const BuffEntity* b) {
      if (HeroDeck* live = self.Get()) live->ShowBuffDetail(clicked, b);
    };
  }
}

void HeroDeck::ShowBuffDetail(HeroDeckItem* item, const BuffEntity* buff) {
  Engine::Transform* bubble = detailPopTrans.Get();
  if (bubble == nullptr || buff == nullptr) return;
  UIExtentions::Show(bubble);
  if (item != nullptr) {
    // The bubble moves to the tapped cell's anchor; with no anchor it stays where it last was.
    if (const Engine::Transform* anchor = item->detailPos.Get()) bubble->SetPosition(anchor->position());
  }
  UIExtentions::SetLocalizedTag(detailDetailTxt.Get(), buff->DescLanguage);
  if (const ItemBgTemplate* frames = detailBgTemplate.Get()) frames->ApplyFrame(detailBgImg.Get(), buff->Quality);
  PopupLayout::RebuildNowAndNextFrame(detailLayout.Get());
}

void HeroDeck::OnCloseClick() { UIExtentions::Hide(this); }

void HeroDeck::OnDetailPopMaskClick() {
  if (Engine::Transform* bubble = detailPopTrans.Get()) UIExtentions::Hide(bubble);
}
