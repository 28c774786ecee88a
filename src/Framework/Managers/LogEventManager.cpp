#include "Framework/Managers/LogEventManager.h"

#include <exception>
#include <utility>

#include "Attribution/AttributionService.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Utils/DebugUtils.h"

void LogEventManager::LogEvent(const std::string& name) { LogEventWithParams(name, {}); }

void LogEventManager::LogEventWithParams(const std::string& name, const Parameters& parameters) {
  if (!AppsFlyerManager::IsInit) {
    queue_.push_back({name, parameters});
    return;
  }
  Send(name, parameters);
}

void LogEventManager::LogEventFormat(const std::string& format, std::int64_t value) {
  LogEvent(FormatName(format, value));
}

std::string LogEventManager::FormatName(const std::string& format, std::int64_t value) {
  std::string name = format;
  const std::string text = std::to_string(value);
  for (auto at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + text.size())) {
    name.replace(at, 3, text);
  }
  return name;
}

void LogEventManager::FlushQueue() {
  if (!AppsFlyerManager::IsInit) return;
  // Taken first: a send that queues again (it cannot, once started) must not loop.
  std::vector<QueuedEvent> pending = std::move(queue_);
  queue_.clear();
  for (const auto& event : pending) Send(event.Name, event.Params);
}

void LogEventManager::Send(const std::string& name, const Parameters& parameters) {
  try {
    Sdk::AttributionService::Get().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    DebugUtils::LogError("LogEventManager: event '" + name + "' not sent: " + e.what());
  }
}
