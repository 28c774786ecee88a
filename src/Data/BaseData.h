#pragma once
#include "Data/GameDataFields.h"
#include "Data/ICloudSavedData.h"

// The app-level part of the player record: settings, sessions, ad counters, data version.
class BaseData : public ICloudSavedData {
 public:
#define BASE_DATA_SCALAR(Type, Name, Key, Default) Type Name = Default;
#define BASE_DATA_MAP(Type, Name, Key) Type Name;
  BASE_DATA_FIELDS(BASE_DATA_SCALAR, BASE_DATA_MAP)
  BASE_DATA_CLOUD_ONLY_FIELDS(BASE_DATA_SCALAR)
#undef BASE_DATA_SCALAR
#undef BASE_DATA_MAP

  // The cloud service calls these around an upload and a download; the record needs no work.
  void Load() override {}
  void Save() override {}
  Engine::DateTime GetSaveTime() const override { return _couldSaveTime; }
  void SetSaveTime(const Engine::DateTime& time) override { _couldSaveTime = time; }
};
