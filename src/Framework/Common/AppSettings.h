#pragma once
#include <string>

// The app's service links and keys. The values come with the build (the "appSettings" group of
// the build settings); nothing writes them at run time.
class AppSettings {
 public:
  std::string ContactUsUrl;
  std::string ShareWithFriendsUrl;
  std::string TermsOfServiceUrl;
  std::string PrivacyPolicyUrl;
  std::string AboutUsUrl;
  std::string ReviewMailUrl;
  std::string andDevKey;
  std::string iosDevKey;
  std::string appID;
  bool enableVibrations = true;

  // The build's settings asset, read once.
  static const AppSettings& Load();
};
