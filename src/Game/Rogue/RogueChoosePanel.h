#pragma once
// The buff choice screen of the battle view: up to three cards (RogueBuffItem) with, below
// them, take-all by rewarded video, a refresh priced in White and a refresh by rewarded video.
// It rolls the offer through RogueManager (or shows the run's stored roll again when resumed)
// and hands every press to GameManager, which pays, takes, rerolls and saves. The same panel
// shows the free high-quality choice of the claw board's ExtraBuff special.
//
// A rolled id the pool does not know any more (a stale snapshot) is left out: its slot is
// hidden like every slot beyond the offer. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Entities/BuffEntities.h"
#include "Entities/RpgChapterEntities.h"
#include "Framework/UI/HapticButton.h"
#include "Game/Rogue/RogueBuffItem.h"
#include "Game/Rogue/RogueManager.h"
#include "UI/Text.h"

class RogueChoosePanel : public Engine::Script<RogueChoosePanel> {
 public:
  // The format of the refresh price.
  static inline const std::string RefreshPriceFormat = "{}";

  RogueChoosePanel() = default;
  RogueChoosePanel(const RogueChoosePanel&) = default;

  // A normal choice: shows the panel, fills the cards (rolled, or the stored roll when
  // resumed), the take-all button and the refresh price.
  void ShowChoices(std::int64_t heroId, bool resumed, const RogueManager::CurrencyCountMap& currencies,
                   const RogueManager::LevelMap& levels, std::int32_t refreshCount, const RpgChapterEntity* chapter,
                   std::int32_t getAllCount, bool isFinal, bool adUsed);
  // Unless resumed, rolls into the snapshot's rollBuffList; then draws one card per stored id.
  void FillChoices(std::int64_t heroId, bool resumed, const RogueManager::CurrencyCountMap& currencies,
                   const RogueManager::LevelMap& levels, bool isFinal);
  // The take-all button is shown while getAllCount is below the chapter's RVForAllAtts.
  void UpdateGetAll(const RpgChapterEntity* chapter, std::int32_t getAllCount);
  // The White price of the next refresh (red when whiteCount does not cover it) and the ad
  // refresh, shown while adUsed is false.
  void UpdateRefresh(std::int32_t refreshCount, bool adUsed, std::int32_t whiteCount);
  // The free choice: high-quality cards only, drawn as special, rolled without being stored;
  // no take-all.
  void ShowSpecialChoices(std::int64_t heroId, const RogueManager::CurrencyCountMap& currencies,
                          const RogueManager::LevelMap& levels, std::int32_t refreshCount, bool isFinal, bool adUsed);

  // The card presses, handed to GameManager.
  void OnClickBuy(const BuffEntity* buff);
  void OnClickAdBuff(const BuffEntity* buff);
  // Wired to the take-all, refresh and ad refresh buttons.
  void OnClickGetAll();
  void OnClickRefresh();
  void OnClickRefreshAd();

  std::vector<Engine::Ref<RogueBuffItem>> rogueBuffItemList;
  Engine::Ref<HapticButton> getAllBtn;
  Engine::Ref<Engine::Text> getAllTxt;
  Engine::Ref<Engine::Text> rogueBuffBuyCurrencyTxt;
  Engine::Ref<HapticButton> refreshAdBtn;
  // The buffs on the cards of the last normal choice, in card order.
  std::vector<const BuffEntity*> shownBuffList;

 private:
  // Draws the stored ids on the cards, hiding every slot beyond them (and those of unknown
  // ids); a normal choice records what it shows in shownBuffList.
  void ShowCards(const std::vector<std::int64_t>& ids, const RogueManager::CurrencyCountMap& currencies,
                 const RogueManager::LevelMap& levels, bool isSpecial);
  void SetRefreshPrice(std::int32_t refreshCount, std::int32_t whiteCount);
};
