/*
 * Draws one buff cell and keeps the buff's pointer for the click report. The row is not copied, so
 * it must outlive the cell's use of it.
 */
#include "Game/Popup/HeroDeckItem.h"

#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Popup/BuffIconAtlas.h"

void HeroDeckItem::SetBuff(const BuffEntity* buff) {
  buff_ = buff;
  // A null buff clears the pointer but leaves the old picture.
  if (buff == nullptr) return;
  if (const ItemBgTemplate* frames = bgTemplate.Get()) frames->ApplyFrame(bgImg.Get(), buff->Quality);
  UIExtentions::LoadSprite(skillImg.Get(), BuffIconAtlas::Address, buff->Image);
  UIExtentions::SetLocalizedTag(nameTxt.Get(), buff->BuffNameLanguage);
}

void HeroDeckItem::OnClick() {
  if (clickEvent) clickEvent(this, buff_);
}
