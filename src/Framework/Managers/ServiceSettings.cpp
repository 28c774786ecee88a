/*
 * Builds the service values by laying the build settings over the defaults of Values, and keeps
 * the result for later calls. Get looks up each group once and reads its members through helpers
 * that leave a field alone when the entry is missing or unusable, so a bad entry costs only its
 * own setting.
 */
#include "Framework/Managers/ServiceSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "Framework/Common/BuildSettings.h"

namespace {

// A function-local static is built on first use, so Get also works during the start-up of other
// static objects.
std::optional<ServiceSettings::Values>& Cached() {
  static std::optional<ServiceSettings::Values> values;
  return values;
}

// A missing, empty or non-string entry keeps the default.
void ReadText(const nlohmann::json& group, const char* name, std::string& field) {
  auto it = group.find(name);
  if (it != group.end() && it->is_string() && !it->get<std::string>().empty()) field = it->get<std::string>();
}

// Zero, a negative number and a quoted "60" all keep the default; the last is a JSON string, not a
// number.
template <class Number>
void ReadPositive(const nlohmann::json& group, const char* name, Number& field) {
  auto it = group.find(name);
  if (it != group.end() && it->is_number() && it->get<double>() > 0) field = it->get<Number>();
}

// Falls back to one static empty object, so the returned reference stays valid. Lookups can be
// chained: without "services", the "attribution" group is empty too and its defaults hold.
const nlohmann::json& Group(const nlohmann::json& document, const char* name) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!document.is_object()) return empty;
  auto it = document.find(name);
  return it != document.end() && it->is_object() ? *it : empty;
}

}  // namespace

const ServiceSettings::Values& ServiceSettings::Get() {
  auto& cached = Cached();
  if (cached) return *cached;
  Values v;
  const nlohmann::json& services = Group(BuildSettings::Document(), "services");
  const nlohmann::json& attribution = Group(services, "attribution");
  ReadText(attribution, "appId", v.AttributionAppId);
  ReadText(attribution, "valuePlaceholder", v.EventValuePlaceholder);
  ReadText(attribution, "mediaSourceKey", v.MediaSourceKey);
  ReadText(attribution, "mediaSourceFallbackKey", v.MediaSourceFallbackKey);
  ReadText(attribution, "subParameterKey", v.SubParameterKey);
  ReadText(attribution, "subParameterFallbackKey", v.SubParameterFallbackKey);
  ReadText(attribution, "campaignKey", v.CampaignKey);
  const nlohmann::json& cloud = Group(services, "cloud");
  ReadText(cloud, "descriptionPrefix", v.CloudDescriptionPrefix);
  ReadPositive(cloud, "readRetrySeconds", v.CloudReadRetrySeconds);
  ReadPositive(cloud, "readRetryMaxSeconds", v.CloudReadRetryMaxSeconds);
  const nlohmann::json& store = Group(services, "store");
  ReadText(store, "defaultCurrency", v.DefaultCurrency);
  ReadPositive(store, "purchaseTimeoutSeconds", v.PurchaseTimeoutSeconds);
  ReadText(store, "handledTransactionsKey", v.HandledTransactionsKey);
  ReadPositive(store, "handledTransactionsKept", v.HandledTransactionsKept);
  // Stored only once complete: if a read throws, the next Get starts again.
  cached = v;
  return *cached;
}

// Ends the life of the cached values, so references from an earlier Get must not be used
// afterwards.
void ServiceSettings::Reset() { Cached().reset(); }
