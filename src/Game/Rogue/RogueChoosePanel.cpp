/*
 * Turns a roll of buff ids into connected cards and forwards presses to GameManager. ShowChoices
 * draws a normal choice in three parts, the cards, the take-all button and the refresh row, each
 * of which can also be redrawn alone. ShowSpecialChoices draws the free choice from a roll of its
 * own. Both end in ShowCards, which looks each id up in RogueManager and binds the buff to its
 * card. The roll of a normal choice is kept in GameChapterDataManager::data, and the buffs really
 * drawn from it in shownBuffList, which take-all hands over.
 */
#include "Game/Rogue/RogueChoosePanel.h"

#include <cstddef>

#include <fmt/format.h>

#include "Framework/UI/UIExtentions.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Math/Color.h"

namespace {

// White has no entry until some is held or recorded, so a missing one reads as 0.
std::int32_t HeldWhite(const RogueManager::CurrencyCountMap& currencies) {
  const std::int32_t* held = currencies.Find(BuffCurrency::White);
  return held ? *held : 0;
}

}  // namespace

void RogueChoosePanel::ShowChoices(std::int64_t heroId, bool resumed, const RogueManager::CurrencyCountMap& currencies,
                                   const RogueManager::LevelMap& levels, std::int32_t refreshCount,
                                   const RpgChapterEntity* chapter, std::int32_t getAllCount, bool isFinal,
                                   bool adUsed) {
  UIExtentions::Show(this);
  FillChoices(heroId, resumed, currencies, levels, isFinal);
  UpdateGetAll(chapter, getAllCount);
  UpdateRefresh(refreshCount, adUsed, HeldWhite(currencies));
}

void RogueChoosePanel::FillChoices(std::int64_t heroId, bool resumed, const RogueManager::CurrencyCountMap& currencies,
                                   const RogueManager::LevelMap& levels, bool isFinal) {
  // ShowCards only appends, so without this take-all would also be given the buffs of earlier
  // offers.
  shownBuffList.clear();
  auto& stored = GameChapterDataManager::data.rollBuffList;
  // A resumed choice shows the stored roll again, so leaving and resuming cannot reroll it.
  if (!resumed || !stored) {
    // The roll may add empty gem entries to what it is given; the run's own counts stay as they are.
    RogueManager::CurrencyCountMap held = currencies;
    // Also reached when a resumed run has no stored roll, so the dereference below finds a value
    // on either path.
    stored = RogueManager::Instance()->RollBuffChoices(held, levels, heroId, isFinal, false);
  }
  ShowCards(*stored, currencies, levels, false);
}

void RogueChoosePanel::UpdateGetAll(const RpgChapterEntity* chapter, std::int32_t getAllCount) {
  // Without a chapter the button is hidden. With RVForAllAtts at 2, it shows for counts 0 and 1
  // and is gone at 2.
  UIExtentions::SetShown(getAllBtn.Get(), chapter != nullptr && getAllCount < chapter->RVForAllAtts);
}

void RogueChoosePanel::UpdateRefresh(std::int32_t refreshCount, bool adUsed, std::int32_t whiteCount) {
  SetRefreshPrice(refreshCount, whiteCount);
  UIExtentions::SetShown(refreshAdBtn.Get(), !adUsed);
}

void RogueChoosePanel::ShowSpecialChoices(std::int64_t heroId, const RogueManager::CurrencyCountMap& currencies,
                                          const RogueManager::LevelMap& levels, std::int32_t refreshCount,
                                          bool isFinal, bool adUsed) {
  UIExtentions::Show(this);
  // The free choice is never stored: it lives only until its buff is taken.
  RogueManager::CurrencyCountMap held = currencies;
  // The last argument limits the roll to high quality. The roll may add entries to held, which is
  // dropped afterwards.
  const std::vector<std::int64_t> ids = RogueManager::Instance()->RollBuffChoices(held, levels, heroId, isFinal, true);
  ShowCards(ids, currencies, levels, true);
  UIExtentions::Hide(getAllBtn.Get());
  SetRefreshPrice(refreshCount, HeldWhite(currencies));
  UIExtentions::SetShown(refreshAdBtn.Get(), !adUsed);
}

// Walks slots and ids side by side, with next as the position in ids: an unwired slot uses up no
// id, and an unknown id uses up no slot. For ids 7, 8 and 9 with 8 unknown, three cards show 7, 9
// and nothing.
void RogueChoosePanel::ShowCards(const std::vector<std::int64_t>& ids, const RogueManager::CurrencyCountMap& currencies,
                                 const RogueManager::LevelMap& levels, bool isSpecial) {
  RogueManager* pool = RogueManager::Instance();
  std::size_t next = 0;
  for (const Engine::Ref<RogueBuffItem>& slot : rogueBuffItemList) {
    RogueBuffItem* item = slot.Get();
    if (!item) continue;
    // An id the pool no longer knows (a stale snapshot) is passed over; its card is not drawn.
    const BuffEntity* buff = nullptr;
    while (next < ids.size() && !(buff = pool->GetBuff(ids[next]))) ++next;
    if (!buff) {
      UIExtentions::Hide(item);
      continue;
    }
    ++next;
    const std::int32_t* taken = levels.Find(buff->Id);
    UIExtentions::Show(item);
    item->ShowBuff(*buff, currencies, taken ? *taken : 0, isSpecial);
    // The callbacks keep a Ref and ask it for the panel at each press; when it yields none, the
    // press does nothing. The buff is a plain pointer into RogueManager's table copy, valid only
    // as long as that copy.
    Engine::Ref<RogueChoosePanel> self(this);
    // Must follow ShowBuff, which clears the actions. The face runs the same purchase as the buy
    // button but is not disabled on an unaffordable card, so such a press still reaches
    // GameManager.
    item->AddCardClickListener([self, buff] {
      if (RogueChoosePanel* live = self.Get()) live->OnClickBuy(buff);
    });
    item->AddBuyClickListener([self, buff] {
      if (RogueChoosePanel* live = self.Get()) live->OnClickBuy(buff);
    });
    item->AddAdClickListener([self, buff] {
      if (RogueChoosePanel* live = self.Get()) live->OnClickAdBuff(buff);
    });
    // Only drawn buffs are recorded, so an id without a card is not part of take-all. A free
    // choice leaves the list untouched.
    if (!isSpecial) shownBuffList.push_back(buff);
  }
}

void RogueChoosePanel::SetRefreshPrice(std::int32_t refreshCount, std::int32_t whiteCount) {
  const std::int32_t price = RogueManager::Instance()->GetRefreshCost(refreshCount);
  if (Engine::Text* text = rogueBuffBuyCurrencyTxt.Get()) {
    text->SetText(fmt::format(fmt::runtime(RefreshPriceFormat), price));
    // Holding exactly the price is enough: at a price of 5, 5 held is white and 4 held is red.
    text->SetColor(whiteCount < price ? Engine::Colors::Red : Engine::Colors::White);
  }
}

void RogueChoosePanel::OnClickBuy(const BuffEntity* buff) {
  if (buff) GameManager::Instance()->OnBuyBuff(buff);
}

void RogueChoosePanel::OnClickAdBuff(const BuffEntity* buff) {
  if (buff) GameManager::Instance()->OnBuyBuffByAd(buff);
}

void RogueChoosePanel::OnClickGetAll() { GameManager::Instance()->OnGetAllBuffs(shownBuffList); }

void RogueChoosePanel::OnClickRefresh() { GameManager::Instance()->OnRefreshChoices(); }

void RogueChoosePanel::OnClickRefreshAd() { GameManager::Instance()->OnRefreshChoicesByAd(); }
