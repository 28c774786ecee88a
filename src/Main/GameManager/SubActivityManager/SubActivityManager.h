#pragma once
#include <cstdint>

#include "Entities/ActivityConfigEntities.h"

// The base of every timed activity: the activity's configuration row. The window and record
// rules of the kinds are added with them.
class SubActivityManager {
 public:
  virtual ~SubActivityManager() = default;

  // Keeps the row.
  virtual void Init(const ActivityConfigEntity& config) { config_ = config; }
  const ActivityConfigEntity& GetConfig() const { return config_; }
  std::int64_t GetActivityId() const { return config_.Id; }

 private:
  ActivityConfigEntity config_;
};
