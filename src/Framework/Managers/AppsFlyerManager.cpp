#include "Framework/Managers/AppsFlyerManager.h"

#include "Attribution/AttributionService.h"
#include "Framework/Managers/LogEventManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Utils/DebugUtils.h"

namespace {
Sdk::AttributionService::DeepLinkEvent::Token deepLinkToken = 0;
}

void AppsFlyerManager::Init() {
  if (IsInit) return;
  const AppSettings* settings = Framework::ProfileManager::Instance()->GetAppSettings();
  auto& service = Sdk::AttributionService::Get();
  service.Start(settings ? settings->andDevKey : std::string());
  if (deepLinkToken != 0) service.RemoveDeepLinkListener(deepLinkToken);
  deepLinkToken = service.AddDeepLinkListener([](const std::string& link) {
    LastDeepLink = link;
    DebugUtils::Log("AppsFlyerManager: deep link " + link);
  });
  IsInit = true;
  LogEventManager::FlushQueue();
}

void AppsFlyerManager::Reset() {
  if (deepLinkToken != 0) Sdk::AttributionService::Get().RemoveDeepLinkListener(deepLinkToken);
  deepLinkToken = 0;
  IsInit = false;
  LastDeepLink.clear();
}
