/*
 * Gathers the component declarations of the modules into one call, so that a scene or tool need
 * not know the separate lists.
 */
#include "Scenes/GameComponentTypes.h"

#include "Framework/UI/UIComponentTypes.h"
#include "Game/Mini/MiniComponentTypes.h"
#include "Game/Popup/GameOverComponentTypes.h"
#include "Game/Popup/PopupComponentTypes.h"
#include "Game/Puzzle/PuzzleComponentTypes.h"
#include "Game/Rogue/RogueComponentTypes.h"
#include "Game/Rpg/RpgComponentTypes.h"
#include "Game/Rpg/RpgStageComponentTypes.h"
#include "Main/MainComponentTypes.h"

// Keeps no guard of its own: repeated calls rely on each module's Declare. A new module's list has
// to be added here.
void GameComponentTypes::DeclareAll() {
  UIComponentTypes::Declare();
  MainComponentTypes::Declare();
  MiniComponentTypes::Declare();
  PopupComponentTypes::Declare();
  PuzzleComponentTypes::Declare();
  RpgComponentTypes::Declare();
  RpgStageComponentTypes::Declare();
  RogueComponentTypes::Declare();
  GameOverComponentTypes::Declare();
}
