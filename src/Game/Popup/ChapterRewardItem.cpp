/*
 * Fills one reward cell from an item row, with the icon taken from one shared atlas. No reward
 * state is kept, so a later Show simply redraws the cell.
 */
#include "Game/Popup/ChapterRewardItem.h"

#include <fmt/format.h>

#include "Framework/Common/ContentPaths.h"
#include "Framework/UI/UIExtentions.h"

namespace {

// The atlas of the item icons.
const std::string& ItemIconAtlasPath() {
  static const std::string path = ContentPaths::AtlasPath("progression");
  return path;
}

}  // namespace

void ChapterRewardItem::Show(const ItemEntity& item, std::int32_t count) {
  UIExtentions::LoadSprite(iconImg.Get(), ItemIconAtlasPath(), item.Icon);
  if (const ItemBgTemplate* frames = bgTemplate.Get()) frames->ApplyFrame(bgImg.Get(), item.BackColor);
  // A count of 25 reads "x25".
  if (Engine::Text* text = countTxt.Get()) text->SetText(fmt::format(fmt::runtime(CountFormat), count));
}
