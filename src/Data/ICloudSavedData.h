#pragma once
#include "Runtime/DateTime.h"

// A record that the saved-games service can upload and hand back.
class ICloudSavedData {
 public:
  virtual ~ICloudSavedData() = default;
  virtual void Load() = 0;
  virtual void Save() = 0;
  virtual Engine::DateTime GetSaveTime() const = 0;
  virtual void SetSaveTime(const Engine::DateTime& time) = 0;
};
