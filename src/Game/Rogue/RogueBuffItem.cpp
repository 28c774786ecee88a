/*
 * Draws one buff card and passes its presses on as plain callbacks. ShowBuff works from the face,
 * text and icon through the level stars to the price, and on the way settles affordable_, which
 * decides the state of the buy button, its gray object and the ad button. The helpers turn table
 * numbers into held counts and sprites and put up with gaps in either. Since a draw ends by
 * dropping the three callbacks, listeners have to be added after each ShowBuff, not before it.
 */
#include "Game/Rogue/RogueBuffItem.h"

#include <cstddef>
#include <utility>

#include <fmt/format.h>

#include "Framework/Common/ContentPaths.h"
#include "Framework/UI/UIExtentions.h"
#include "Math/Color.h"

namespace {

// The atlas of the buffs' art.
const std::string& BuffAtlasPath() {
  // Built once, on the first call, and then shared by the cards.
  static const std::string path = ContentPaths::AtlasPath("battle");
  return path;
}

// A price of 5 in a currency without an entry is not covered, while a price of 0 is.
std::int32_t Held(const RogueManager::CurrencyCountMap& currencies, std::int32_t currency) {
  const std::int32_t* held = currencies.Find(static_cast<BuffCurrency>(currency));
  return held ? *held : 0;
}

// The sprite of entry `index` of a template list, or null when the list has no live image there.
std::shared_ptr<const Engine::Sprite> TemplateSprite(const std::vector<Engine::Ref<Engine::Image>>& list,
                                                     std::int32_t index) {
  // The index comes from table data, a Quality or a currency number, so both ends are checked:
  // with 4 entries, 0 to 3 pass while -1 and 4 give null.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  const Engine::Image* image = list[static_cast<std::size_t>(index)].Get();
  return image ? image->sprite() : nullptr;
}

// A null sprite changes nothing, so where a template has a gap the image keeps the sprite of its
// last draw.
void SetSprite(Engine::Image* image, std::shared_ptr<const Engine::Sprite> sprite) {
  if (image && sprite) image->SetSprite(std::move(sprite));
}

}  // namespace

void RogueBuffItem::ShowBuff(const BuffEntity& buff, const RogueManager::CurrencyCountMap& currencies,
                             std::int32_t level, bool isSpecial) {
  // A MaxLv of 0 or less means no level cap, and the star loop below then hides each background,
  // as no slot is below MaxLv.
  const auto& backgrounds = buff.MaxLv <= 0 ? bgNoStarTemplate : bgTemplate;
  if (HapticButton* face = rogueBuffBgBtn.Get())
    SetSprite(face->gameObject()->GetComponent<Engine::Image>(), TemplateSprite(backgrounds, buff.Quality));

  UIExtentions::SetLocalizedTag(rogueBuffTxt.Get(), buff.DescLanguage);
  UIExtentions::LoadSprite(rogueBuffIconImg.Get(), BuffAtlasPath(), buff.Image);
  UIExtentions::SetShown(specialBuffImg.Get(), isSpecial);

  // With MaxLv 3 and level 1, slots 0 to 2 show a background and only slot 0 a star. The star list
  // may be shorter than the background list, hence the check of j.
  for (std::size_t j = 0; j < rogueBuffStarBgImg.size(); ++j) {
    const auto slot = static_cast<std::int32_t>(j);
    UIExtentions::SetShown(rogueBuffStarBgImg[j].Get(), slot < buff.MaxLv);
    if (j < rogueBuffStarImg.size()) UIExtentions::SetShown(rogueBuffStarImg[j].Get(), slot < buff.MaxLv && slot < level);
  }

  Engine::Transform* entries[] = {rogueBuffBuyCurrencyItem1.Get(), rogueBuffBuyCurrencyItem2.Get()};
  Engine::Image* icons[] = {rogueBuffBuyCurrencyIconImg1.Get(), rogueBuffBuyCurrencyIconImg2.Get()};
  Engine::Text* amounts[] = {rogueBuffBuyCurrencyCountTxt1.Get(), rogueBuffBuyCurrencyCountTxt2.Get()};

  // Cards are reused, so each draw starts from true. The loop can only turn it false, which leaves
  // a free card, or one whose entries are hidden, affordable.
  affordable_ = true;
  const bool free = isSpecial || buff.Cost.empty();
  UIExtentions::SetShown(rogueBuffBuyFreeTxt.Get(), free);
  if (free) {
    for (Engine::Transform* entry : entries) UIExtentions::Hide(entry);
  } else {
    // Only the first two cost pairs are shown, and only they decide whether the card is affordable.
    for (std::size_t i = 0; i < 2; ++i) {
      if (i >= buff.Cost.size() || buff.Cost[i].size() < 2) {
        UIExtentions::Hide(entries[i]);
        continue;
      }
      const std::int32_t currency = buff.Cost[i][0];
      const std::int32_t amount = buff.Cost[i][1];
      // Holding 5 and 3 against amounts of 5 and 4, the first entry is drawn white and the second
      // red, and affordable_ ends false.
      const bool covered = Held(currencies, currency) >= amount;
      affordable_ = affordable_ && covered;
      UIExtentions::Show(entries[i]);
      // The currency number doubles as the index of its icon in the template list.
      SetSprite(icons[i], TemplateSprite(currencyIconTemplate, currency));
      if (amounts[i]) {
        amounts[i]->SetText(fmt::format(fmt::runtime(AmountFormat), amount));
        amounts[i]->SetColor(covered ? Engine::Colors::White : Engine::Colors::Red);
      }
    }
  }
  if (HapticButton* buy = rogueBuffBuyBtn.Get()) buy->SetInteractable(affordable_);
  if (Engine::GameObject* gray = rogueBuffBuyBtnGray.Get()) gray->SetActive(!affordable_);
  UIExtentions::SetShown(rogueBuffAdBtn.Get(), !affordable_);

  // The old actions are bound to the buff drawn before; kept, a press could act on a buff no
  // longer on the card.
  cardClicked = nullptr;
  buyClicked = nullptr;
  adClicked = nullptr;
}

void RogueBuffItem::AddCardClickListener(std::function<void()> action) { cardClicked = std::move(action); }
void RogueBuffItem::AddBuyClickListener(std::function<void()> action) { buyClicked = std::move(action); }
void RogueBuffItem::AddAdClickListener(std::function<void()> action) { adClicked = std::move(action); }

void RogueBuffItem::OnCardClick() {
  if (cardClicked) cardClicked();
}

void RogueBuffItem::OnBuyClick() {
  if (buyClicked) buyClicked();
}

void RogueBuffItem::OnAdClick() {
  if (adClicked) adClicked();
}
