/*
 * Registers the two component classes under the names that layouts use, tying each name to a
 * member pointer. The strings must therefore match the layouts: renaming a C++ field leaves them
 * valid, while changing a string breaks the wiring.
 */
#include "Game/Popup/GameOverComponentTypes.h"

#include "Game/Popup/ChapterRewardItem.h"
#include "Game/Popup/GameOver.h"
#include "Layout/ComponentRegistry.h"

void GameOverComponentTypes::Declare() {
  // Set before the registrations below, so a repeated call returns without declaring the names
  // twice.
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  ComponentRegistry::Declare<ChapterRewardItem>("ChapterRewardItem")
      .Member("bgImg", &ChapterRewardItem::bgImg)
      .Member("iconImg", &ChapterRewardItem::iconImg)
      .Member("countTxt", &ChapterRewardItem::countTxt)
      .Member("bgTemplate", &ChapterRewardItem::bgTemplate);
  // Just the two button handlers are exposed as methods; ShowGameOver and the video's answer are
  // called from code.
  ComponentRegistry::Declare<GameOver>("GameOver")
      .Member("layout", &GameOver::layout)
      .Member("waveTxt", &GameOver::waveTxt)
      .Member("contentTxt", &GameOver::contentTxt)
      .Member("rewardLayout", &GameOver::rewardLayout)
      .Member("rewardGrid", &GameOver::rewardGrid)
      .Member("rewardItemTemp", &GameOver::rewardItemTemp)
      .Member("rewardScroll", &GameOver::rewardScroll)
      .Member("rewardScrollContent", &GameOver::rewardScrollContent)
      .Member("rewardDoubleBtn", &GameOver::rewardDoubleBtn)
      .Method("OnClickDoubleReward", &GameOver::OnClickDoubleReward)
      .Method("OnClickBack", &GameOver::OnClickBack);
}
