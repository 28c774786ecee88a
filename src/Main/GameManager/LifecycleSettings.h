#pragma once
#include <string>

// Texts of the build used by the player's lifecycle and the progression managers. Each is read
// from the "lifecycle" group of the build settings when present there, else the value below.
class LifecycleSettings {
 public:
  // The key of a UTC day in the record's per-day session counts: {0} the year, {1} the day of
  // the year. It must differ from day to day.
  static std::string SessionDayKeyFormat();
  // The name of an engagement-milestone event; {0} is the milestone point.
  static std::string MilestoneEventFormat();

  static inline const std::string DefaultSessionDayKeyFormat = "{0}-{1}";
  static inline const std::string DefaultMilestoneEventFormat = "ad_level_{0}";

 private:
  static std::string Read(const char* name, const std::string& fallback);
};
