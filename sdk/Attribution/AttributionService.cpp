#include "Attribution/AttributionService.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "AdNetwork/MainThreadQueue.h"

namespace Sdk {

AttributionService& AttributionService::Get() {
  static AttributionService service;
  // First reached from the main thread: from then on the answers queue for it.
  static const bool queued = (MainThreadQueue::Install(), true);
  (void)queued;
  return service;
}

void AttributionService::Initialize(const std::string& devKey, const std::string& appId, Receiver* receiver) {
  devKey_ = devKey;
  appId_ = appId;
  receiver_ = receiver;
}

void AttributionService::Start() {
  started_ = true;
  ++startCount_;
}

void AttributionService::LogEvent(const std::string& name, const std::optional<TextMap>& parameters) {
  if (!started_) throw std::runtime_error("attribution: event '" + name + "' sent before the service was started");
  if (failing_) throw std::runtime_error("attribution: the service refused event '" + name + "'");
  events_.push_back({name, parameters.value_or(TextMap{}), !parameters.has_value()});
}

AttributionService::TextMap AttributionService::ConvertToMap(const std::string& json) {
  TextMap map;
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return map;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_null()) continue;
    map[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return map;
}

void AttributionService::Deliver(std::function<void(Receiver&)> call) {
  // The receiver is read when the callback runs: one removed meanwhile hears nothing.
  MainThreadQueue::Post([this, call = std::move(call)] {
    if (receiver_) call(*receiver_);
  });
}

void AttributionService::ReportConversionData(const std::string& json) {
  Deliver([json](Receiver& r) { r.onConversionDataSuccess(json); });
}

void AttributionService::ReportConversionFailure(const std::string& error) {
  Deliver([error](Receiver& r) { r.onConversionDataFail(error); });
}

void AttributionService::ReportAppOpenAttribution(const std::string& json) {
  Deliver([json](Receiver& r) { r.onAppOpenAttribution(json); });
}

void AttributionService::ReportAppOpenAttributionFailure(const std::string& error) {
  Deliver([error](Receiver& r) { r.onAppOpenAttributionFailure(error); });
}

void AttributionService::ReportDeepLink(const DeepLinkResult& result) {
  MainThreadQueue::Post([this, result] {
    if (deepLink_) deepLink_(result);
  });
}

void AttributionService::Reset() {
  debug_ = false;
  started_ = false;
  failing_ = false;
  startCount_ = 0;
  devKey_.clear();
  appId_.clear();
  receiver_ = nullptr;
  events_.clear();
  log_.clear();
  deepLink_ = nullptr;
}

}  // namespace Sdk
