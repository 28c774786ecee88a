/*
 * Describes the card and the panel to the layout registry, pairing each name with the member
 * pointer of a wired field or a button handler. State that is set while running, such as the press
 * callbacks, affordable_ and shownBuffList, is not declared.
 */
#include "Game/Rogue/RogueComponentTypes.h"

#include "Game/Rogue/RogueBuffItem.h"
#include "Game/Rogue/RogueChoosePanel.h"
#include "Layout/ComponentRegistry.h"

// The flag is set before the registrations and never reset, so each type is declared once per
// process. It is a plain bool without locking.
void RogueComponentTypes::Declare() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  // The names are separate strings, so renaming a C++ member leaves them unchanged, and a new
  // wired field needs its own entry here.
  ComponentRegistry::Declare<RogueBuffItem>("RogueBuffItem")
      .Member("rogueBuffBgBtn", &RogueBuffItem::rogueBuffBgBtn)
      .Member("rogueBuffTxt", &RogueBuffItem::rogueBuffTxt)
      .Member("rogueBuffIconImg", &RogueBuffItem::rogueBuffIconImg)
      .Member("rogueBuffStarBgImg", &RogueBuffItem::rogueBuffStarBgImg)
      .Member("rogueBuffStarImg", &RogueBuffItem::rogueBuffStarImg)
      .Member("rogueBuffBuyBtn", &RogueBuffItem::rogueBuffBuyBtn)
      .Member("rogueBuffBuyFreeTxt", &RogueBuffItem::rogueBuffBuyFreeTxt)
      .Member("rogueBuffBuyCurrencyItem1", &RogueBuffItem::rogueBuffBuyCurrencyItem1)
      .Member("rogueBuffBuyCurrencyItem2", &RogueBuffItem::rogueBuffBuyCurrencyItem2)
      .Member("rogueBuffBuyCurrencyIconImg1", &RogueBuffItem::rogueBuffBuyCurrencyIconImg1)
      .Member("rogueBuffBuyCurrencyIconImg2", &RogueBuffItem::rogueBuffBuyCurrencyIconImg2)
      .Member("rogueBuffBuyCurrencyCountTxt1", &RogueBuffItem::rogueBuffBuyCurrencyCountTxt1)
      .Member("rogueBuffBuyCurrencyCountTxt2", &RogueBuffItem::rogueBuffBuyCurrencyCountTxt2)
      .Member("rogueBuffAdBtn", &RogueBuffItem::rogueBuffAdBtn)
      .Member("bgTemplate", &RogueBuffItem::bgTemplate)
      .Member("bgNoStarTemplate", &RogueBuffItem::bgNoStarTemplate)
      .Member("currencyIconTemplate", &RogueBuffItem::currencyIconTemplate)
      .Member("specialBuffImg", &RogueBuffItem::specialBuffImg)
      .Member("rogueBuffBuyBtnGray", &RogueBuffItem::rogueBuffBuyBtnGray)
      .Method("OnCardClick", &RogueBuffItem::OnCardClick)
      .Method("OnBuyClick", &RogueBuffItem::OnBuyClick)
      .Method("OnAdClick", &RogueBuffItem::OnAdClick);
  // OnClickBuy and OnClickAdBuff are left out because they take a buff: ShowCards binds them to
  // each card instead. The three handlers listed take no argument.
  ComponentRegistry::Declare<RogueChoosePanel>("RogueChoosePanel")
      .Member("rogueBuffItemList", &RogueChoosePanel::rogueBuffItemList)
      .Member("getAllBtn", &RogueChoosePanel::getAllBtn)
      .Member("getAllTxt", &RogueChoosePanel::getAllTxt)
      .Member("rogueBuffBuyCurrencyTxt", &RogueChoosePanel::rogueBuffBuyCurrencyTxt)
      .Member("refreshAdBtn", &RogueChoosePanel::refreshAdBtn)
      .Method("OnClickGetAll", &RogueChoosePanel::OnClickGetAll)
      .Method("OnClickRefresh", &RogueChoosePanel::OnClickRefresh)
      .Method("OnClickRefreshAd", &RogueChoosePanel::OnClickRefreshAd);
}
