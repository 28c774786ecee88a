/*
 * Copies a revenue report's parameters into the analytics service's map, unpacking each variant to
 * its held type; a repeated key keeps its last value, and the incoming order is not kept.
 */
#include "Main/AdRevenueAnalytics.h"

#include <map>
#include <variant>

#include "Analytics/AnalyticsService.h"

void AdRevenueAnalytics::Install() { AdEventHandler::SetAnalyticsRevenueHook(&AdRevenueAnalytics::Send); }

void AdRevenueAnalytics::Send(const std::string& name, const AdEventHandler::OrderedParameters& parameters) {
  std::map<std::string, Sdk::AnalyticsService::Value> values;
  for (const auto& [key, value] : parameters) {
    values[key] = std::visit([](const auto& v) { return Sdk::AnalyticsService::Value(v); }, value);
  }
  Sdk::AnalyticsService::Get().LogEvent(name, values);
}
