#pragma once
#include "Data/BaseData.h"
#include "Data/GameDataFields.h"

// The player record: everything the player owns and every counter kept between launches.
// A plain holder; all game code changes it through GameDataProxy.
class GameData : public BaseData {
 public:
#define GAME_DATA_SCALAR(Type, Name, Key, Default) Type Name = Default;
#define GAME_DATA_MAP(Type, Name, Key) Type Name;
  GAME_DATA_FIELDS(GAME_DATA_SCALAR, GAME_DATA_MAP)
#undef GAME_DATA_SCALAR
#undef GAME_DATA_MAP
};
