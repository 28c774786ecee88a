#include "Framework/Common/AppSettings.h"

#include "Framework/Common/BuildSettings.h"

const AppSettings& AppSettings::Load() {
  static const AppSettings settings = [] {
    const auto& v = BuildSettings::Get().App;
    AppSettings s;
    s.ContactUsUrl = v.ContactUsUrl;
    s.ShareWithFriendsUrl = v.ShareWithFriendsUrl;
    s.TermsOfServiceUrl = v.TermsOfServiceUrl;
    s.PrivacyPolicyUrl = v.PrivacyPolicyUrl;
    s.AboutUsUrl = v.AboutUsUrl;
    s.ReviewMailUrl = v.ReviewMailUrl;
    s.andDevKey = v.andDevKey;
    s.iosDevKey = v.iosDevKey;
    s.appID = v.appID;
    s.enableVibrations = v.enableVibrations;
    return s;
  }();
  return settings;
}
