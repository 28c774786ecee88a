/*
 * Draws one taken buff from its entity and count, and keeps both so that a later click can report
 * them.
 */
#include "Game/Popup/SkillItem.h"

#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Popup/BuffIconAtlas.h"

void SkillItem::SetBuff(const BuffEntity* buff, std::int32_t count) {
  buff_ = buff;
  count_ = count;
  if (buff == nullptr) return;
  if (const ItemBgTemplate* frames = bgTemplate.Get()) frames->ApplyFrame(bgImg.Get(), buff->Quality);
  if (const ItemBgTemplate* frames = levelBgTemplate.Get()) frames->ApplyFrame(levelBgImg.Get(), buff->Quality);
  UIExtentions::LoadSprite(skillImg.Get(), BuffIconAtlas::Address, buff->Image);

  const bool hasLevels = buff->MaxLv > 0;
  if (Engine::Image* levelBg = levelBgImg.Get()) UIExtentions::SetShown(levelBg, hasLevels);
  for (std::size_t i = 0; i < starBgImg.size(); ++i) {
    const auto slot = static_cast<std::int32_t>(i);
    // With MaxLv 3, count 2 and five slots, slots 0 to 2 show a star background and slots 0 and 1
    // a filled star.
    if (Engine::Image* star = starBgImg[i].Get()) UIExtentions::SetShown(star, hasLevels && slot < buff->MaxLv);
    if (i < starImg.size()) {
      if (Engine::Image* filled = starImg[i].Get()) UIExtentions::SetShown(filled, hasLevels && slot < count);
    }
  }
}

void SkillItem::OnClick() {
  // Calling an empty std::function throws, so an item without a listener ignores the click.
  if (clickEvent) clickEvent(this, buff_, count_);
}
