#include "Scenes/GameComponentTypes.h"

#include "Framework/UI/UIComponentTypes.h"
#include "Main/MainComponentTypes.h"

void GameComponentTypes::DeclareAll() {
  UIComponentTypes::Declare();
  MainComponentTypes::Declare();
}
