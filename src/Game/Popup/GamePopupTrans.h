#pragma once
// The registry of the battle's popups, placed once in the battle scene. The references are set
// by the scene and read as null when a popup is missing; callers check.
#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"

class GameOver;
class ReviveGame;
class PauseGame;
class MiniGamePanel;

class GamePopupTrans : public SingletonComponent<GamePopupTrans> {
 public:
  Engine::Ref<GameOver> loseGame;
  Engine::Ref<GameOver> winGame;
  Engine::Ref<ReviveGame> reviveGame;
  Engine::Ref<PauseGame> pauseGame;
  Engine::Ref<MiniGamePanel> miniGamePanel;
};
