#include "Scenes/GameComponentTypes.h"

#include "Framework/UI/UIComponentTypes.h"
#include "Game/Rpg/RpgComponentTypes.h"
#include "Game/Rpg/RpgStageComponentTypes.h"
#include "Main/MainComponentTypes.h"

void GameComponentTypes::DeclareAll() {
  UIComponentTypes::Declare();
  MainComponentTypes::Declare();
  RpgComponentTypes::Declare();
  RpgStageComponentTypes::Declare();
}
