/*
 * Checks the settings document that ships with the build and the way BuildSettings loads, refuses
 * and hands out its values. The loaded settings are shared by the whole process, so the fixture
 * resets them around each test and gathers error messages through the DebugUtils sink. Tests
 * either read the shipped values directly, or load a document themselves and look at the result,
 * the number of errors and the values then in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "Framework/Common/AppSettings.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Common/GameConstants.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"

namespace {

class BuildSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildSettings::Reset();
    // The sink captures this fixture, so TearDown has to remove it before the object goes away.
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::Error) errors.push_back(text);
    });
  }
  void TearDown() override {
    DebugUtils::SetSink(nullptr);
    BuildSettings::Reset();
  }

  // A missing resource is recorded as a failure and parsing goes on with an empty object.
  // ASSERT_TRUE cannot be used here because it needs a function that returns void.
  static nlohmann::json ShippedDocument() {
    auto text = Engine::Resources::LoadText("settings");
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"));
  }

  std::vector<std::string> errors;
};

TEST_F(BuildSettingsTest, ShippedSettingsKeepTheRulesOtherCodeRelyOn) {
  const auto& s = BuildSettings::Get();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(s.CipherKey.size(), 16u);
  EXPECT_EQ(s.CipherIv.size(), 16u);
  EXPECT_GT(s.PreferenceMask, 0);
  // XOR with the same mask undoes itself, so a marker is the mask combined with 1 or -1. With a
  // mask of 6 the true marker would be 7 and the false marker -7.
  EXPECT_EQ(BuildSettings::TrueMarker() ^ s.PreferenceMask, 1);
  EXPECT_EQ(BuildSettings::FalseMarker() ^ s.PreferenceMask, -1);
  // The placeholder must never look like a stored cipher text.
  EXPECT_FALSE(EncryptUtils::IsBase64(s.PlaceholderDefault));
  EXPECT_FALSE(s.ProxyKeyPrefix.empty());
  EXPECT_EQ(BuildSettings::TablePath("HeroTable"), "tables/HeroTable");

  EXPECT_EQ(s.TopOn.AppId.size(), 14u);
  EXPECT_EQ(s.TopOn.AppKey.size(), 33u);
  EXPECT_EQ(s.TopOn.BannerPlacement.size(), 14u);
  EXPECT_EQ(s.TopOn.FloatBannerPlacement.size(), 14u);
  EXPECT_EQ(s.TopOn.InterstitialPlacement, "");
  EXPECT_EQ(s.TopOn.HalfInterstitialPlacement.size(), 14u);
  EXPECT_EQ(s.RewardMatchPidSources.size(), 19u);
  EXPECT_EQ(s.RewardMatchSub2Sources.size(), 1u);
  // The order of the addresses is compared as well as their text.
  EXPECT_EQ(s.Connectivity.Addresses,
            (std::vector<std::string>{"http://example.com/", "http://example.net/", "http://example.org/"}));
  EXPECT_EQ(s.Connectivity.FirstMarker, "Example Domain");
  EXPECT_EQ(s.Connectivity.SecondMarker, "illustrative examples");
}

TEST_F(BuildSettingsTest, LoadFromFileReadsTheSameSettingsAsTheResource) {
  // This is a copy, not a reference, so it still holds the resource's values after the Reset
  // below.
  auto fromResource = BuildSettings::Get();
  BuildSettings::Reset();
  ASSERT_TRUE(BuildSettings::LoadFromFile(Engine::Resources::ContentRoot() + "/settings.json"));
  EXPECT_EQ(BuildSettings::CipherKey(), fromResource.CipherKey);
  EXPECT_EQ(BuildSettings::PreferenceMask(), fromResource.PreferenceMask);
  EXPECT_FALSE(BuildSettings::LoadFromFile(Engine::Resources::ContentRoot() + "/no-such-settings.json"));
  // The single error belongs to the file that does not exist, which also shows that the successful
  // load reported nothing.
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(BuildSettingsTest, InvalidSettingsAreRefusedAndKeepThePreviousValues) {
  const std::string key = BuildSettings::CipherKey();
  struct Case {
    const char* name;
    const char* pointer;
    nlohmann::json value;
  };
  // Each case breaks one field, located by JSON pointer. The key has 15 characters and the IV 17,
  // one to either side of the required 16, and the placeholder is refused both when empty and when
  // it is well-formed Base64.
  const std::vector<Case> cases = {
      {"short key", "/cipher/key", "0123456789abcde"},
      {"long IV", "/cipher/iv", "0123456789abcdefg"},
      {"zero mask", "/preferenceMask", 0},
      {"negative mask", "/preferenceMask", -5},
      {"Base64 placeholder", "/placeholderDefault", "QUJD"},
      {"empty placeholder", "/placeholderDefault", ""},
      {"wrong type", "/proxyKeyPrefix", 12},
      {"short placement", "/topOn/placements/banner", "abc"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case leaves the changed field as the only possible reason for the
    // refusal.
    auto doc = ShippedDocument();
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    errors.clear();
    EXPECT_FALSE(BuildSettings::LoadFromText(doc.dump())) << c.name;
    EXPECT_EQ(errors.size(), 1u) << c.name;
    EXPECT_EQ(BuildSettings::CipherKey(), key) << c.name;
  }
  EXPECT_FALSE(BuildSettings::LoadFromText("{not json"));
  // A whole section that is absent is refused too; no defaults are filled in for it.
  auto missing = ShippedDocument();
  missing.erase("connectivity");
  EXPECT_FALSE(BuildSettings::LoadFromText(missing.dump()));
}

TEST_F(BuildSettingsTest, ConstantsAndAppSettingsComeFromTheBuild) {
  EXPECT_TRUE(GameConstants::AdFreeMediaSources().empty());
  // Both speeds are exact in binary, so comparing floats for equality is sound.
  EXPECT_EQ(GameConstants::GameSpeeds(), (std::vector<float>{1.5f, 3.0f}));
  EXPECT_EQ(GameConstants::RecentPurchaseSpan().Ticks(), 3 * Engine::TimeSpan::TicksPerDay);
  EXPECT_EQ(GameConstants::RewardMatchPidSources(), BuildSettings::Get().RewardMatchPidSources);
  EXPECT_EQ(GameConstants::CipherKey(), BuildSettings::CipherKey());
  // Pins the number behind the enum member, so reordering or inserting members that shifts it
  // fails here.
  EXPECT_EQ(static_cast<int>(GameConstants::RewardMatchSource::Sub2), 2);

  const auto& app = AppSettings::Load();
  EXPECT_EQ(app.ContactUsUrl, BuildSettings::Get().App.ContactUsUrl);
  EXPECT_FALSE(app.PrivacyPolicyUrl.empty());
  EXPECT_TRUE(app.enableVibrations);
}

}  // namespace
