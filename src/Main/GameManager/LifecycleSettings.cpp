/*
 * Looks up the session-day key format and the milestone event format in the build settings on each
 * call, falling back to a built-in text when the group or value is absent or of the wrong type.
 */
#include "Main/GameManager/LifecycleSettings.h"

#include <nlohmann/json.hpp>

#include "Framework/Common/BuildSettings.h"

std::string LifecycleSettings::SessionDayKeyFormat() { return Read("sessionDayKeyFormat", DefaultSessionDayKeyFormat); }

std::string LifecycleSettings::MilestoneEventFormat() { return Read("milestoneEventFormat", DefaultMilestoneEventFormat); }

std::string LifecycleSettings::Read(const char* name, const std::string& fallback) {
  const nlohmann::json& document = BuildSettings::Document();
  if (!document.is_object()) return fallback;
  auto group = document.find("lifecycle");
  if (group == document.end() || !group->is_object()) return fallback;
  auto value = group->find(name);
  // An empty text counts as missing too.
  if (value == group->end() || !value->is_string() || value->get<std::string>().empty()) return fallback;
  return value->get<std::string>();
}
