#include "Scenes/GameComponentTypes.h"

#include "Framework/UI/UIComponentTypes.h"
#include "Game/Rpg/RpgStageComponentTypes.h"
#include "Main/MainComponentTypes.h"

void GameComponentTypes::DeclareAll() {
  UIComponentTypes::Declare();
  MainComponentTypes::Declare();
  RpgStageComponentTypes::Declare();
}
