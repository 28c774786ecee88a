/*
 * Sends analytics events to the attribution service, or queues them until AppsFlyerManager has
 * started it. The public calls meet in Log, which queues or sends; Init empties the queue through
 * FlushEvents. Standard exceptions met while logging or sending become error logs, so a failed
 * event does not disturb the game code that reported it.
 */
#include "Framework/Managers/LogEventManager.h"

#include <exception>
#include <utility>
#include <vector>

#include "Attribution/AttributionService.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Managers/ServiceSettings.h"
#include "Framework/Utils/DebugUtils.h"

void LogEventManager::LogEvent(const std::string& name) { Log(name, std::nullopt); }

void LogEventManager::LogEventWithParams(const std::string& name, const Parameters& parameters) { Log(name, parameters); }

void LogEventManager::LogEventFormat(const std::string& format, std::int64_t value) {
  try {
    LogEvent(FormatName(format, value));
  } catch (const std::exception& e) {
    DebugUtils::LogError("LogEventManager: event of format '" + format + "' not sent: " + e.what());
  }
}

std::string LogEventManager::FormatName(const std::string& format, std::int64_t value) {
  std::string name = format;
  const std::string text = std::to_string(value);
  // The search goes on behind the inserted number, and every placeholder is filled: "a_{0}_{0}"
  // with 7 gives "a_7_7".
  for (auto at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + text.size())) {
    name.replace(at, 3, text);
  }
  return name;
}

void LogEventManager::Log(const std::string& name, const std::optional<Parameters>& parameters) {
  try {
    DebugUtils::LogEvent(name, {});
    if (!AppsFlyerManager::IsInit) {
      EnqueueEvent(name, parameters);
      return;
    }
    // Whatever is still queued goes first, so events leave in the order they were logged.
    FlushEvents();
    SendEvent(name, parameters);
  } catch (const std::exception& e) {
    DebugUtils::LogError("LogEventManager: event '" + name + "' not sent: " + e.what());
  }
}

void LogEventManager::EnqueueEvent(const std::string& name, const std::optional<Parameters>& parameters) {
  // A full queue drops its oldest event to make room for the new one.
  if (queue_.size() >= QueueCapacity) queue_.pop_front();
  // The flag keeps an event without parameters apart from one with an empty map, since SendEvent
  // passes them on differently.
  queue_.push_back({name, parameters.value_or(Parameters{}), parameters.has_value()});
}

void LogEventManager::FlushEvents() {
  if (!AppsFlyerManager::IsInit) return;
  // Taken out first, so a send that fails midway cannot send the same event twice.
  while (!queue_.empty()) {
    QueuedEvent event = std::move(queue_.front());
    queue_.pop_front();
    // Caught per event, so one failure does not hold back the events behind it; the failed one is
    // not queued again.
    try {
      SendEvent(event.Name, event.HasParams ? std::optional<Parameters>(event.Params) : std::nullopt);
    } catch (const std::exception& e) {
      DebugUtils::LogError("LogEventManager: queued event '" + event.Name + "' not sent: " + e.what());
    }
  }
}

void LogEventManager::SendEvent(const std::string& name, const std::optional<Parameters>& parameters) {
  auto& service = Sdk::AttributionService::Get();
  if (!parameters) {
    service.LogEvent(name, std::nullopt);
    return;
  }

  const std::string& placeholder = ServiceSettings::Get().EventValuePlaceholder;
  Sdk::AttributionService::TextMap texts;
  // A parameter without a value is still sent, with the placeholder as its text, so its key is not
  // lost.
  for (const auto& [key, value] : *parameters) texts[key] = value ? *value : placeholder;
  service.LogEvent(name, texts);
}
