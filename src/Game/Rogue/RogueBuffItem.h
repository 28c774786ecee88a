#pragma once
// One card of the buff choice: the buff's art, description, level stars and price in battle
// currencies, with a buy button and, on a card the run cannot afford, a rewarded-ad button.
// ShowBuff draws the card and clears the three press actions; the panel then connects its own.
// A press runs its action when one is set; the card holds no rules (the run driver refuses a
// buy it cannot pay). Every wired field may be missing: what is missing is not drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/BuffEntities.h"
#include "Framework/UI/HapticButton.h"
#include "Game/Rogue/RogueManager.h"
#include "UI/Image.h"
#include "UI/Text.h"

class RogueBuffItem : public Engine::Script<RogueBuffItem> {
 public:
  // The format of a price amount.
  static inline const std::string AmountFormat = "{}";

  RogueBuffItem() = default;
  RogueBuffItem(const RogueBuffItem&) = default;

  // Draws the card: `level` is how often the run took the buff; a special card is free. A
  // currency missing from `currencies` is held 0 times.
  void ShowBuff(const BuffEntity& buff, const RogueManager::CurrencyCountMap& currencies, std::int32_t level,
                bool isSpecial);
  void AddCardClickListener(std::function<void()> action);
  void AddBuyClickListener(std::function<void()> action);
  void AddAdClickListener(std::function<void()> action);

  // Wired to the card face, the buy button and the ad button.
  void OnCardClick();
  void OnBuyClick();
  void OnAdClick();

  // Whether the last drawn card's shown price entries are all covered (a free card is).
  bool IsAffordable() const { return affordable_; }

  Engine::Ref<HapticButton> rogueBuffBgBtn;
  Engine::Ref<Engine::Text> rogueBuffTxt;
  Engine::Ref<Engine::Image> rogueBuffIconImg;
  std::vector<Engine::Ref<Engine::Image>> rogueBuffStarBgImg;
  std::vector<Engine::Ref<Engine::Image>> rogueBuffStarImg;
  Engine::Ref<HapticButton> rogueBuffBuyBtn;
  Engine::Ref<Engine::Text> rogueBuffBuyFreeTxt;
  Engine::Ref<Engine::Transform> rogueBuffBuyCurrencyItem1;
  Engine::Ref<Engine::Transform> rogueBuffBuyCurrencyItem2;
  Engine::Ref<Engine::Image> rogueBuffBuyCurrencyIconImg1;
  Engine::Ref<Engine::Image> rogueBuffBuyCurrencyIconImg2;
  Engine::Ref<Engine::Text> rogueBuffBuyCurrencyCountTxt1;
  Engine::Ref<Engine::Text> rogueBuffBuyCurrencyCountTxt2;
  Engine::Ref<HapticButton> rogueBuffAdBtn;
  std::vector<Engine::Ref<Engine::Image>> bgTemplate;
  std::vector<Engine::Ref<Engine::Image>> bgNoStarTemplate;
  std::vector<Engine::Ref<Engine::Image>> currencyIconTemplate;
  Engine::Ref<Engine::Transform> specialBuffImg;
  Engine::Ref<Engine::GameObject> rogueBuffBuyBtnGray;

  std::function<void()> cardClicked;
  std::function<void()> buyClicked;
  std::function<void()> adClicked;

 private:
  bool affordable_ = true;
};
