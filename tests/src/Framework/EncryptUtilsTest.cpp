/*
 * Checks encryption, Base64 and integer masking against fixed cipher texts, round trips and input
 * that must be refused. The fixture writes a known key and initialization vector into the build
 * settings and gathers error messages through the log sink. A refused text has to give no value
 * and exactly one of those errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"

namespace {

// Runs the cipher with known key material, so the cipher texts can be checked against an
// independent AES implementation (openssl enc -aes-128-cbc).
class EncryptUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseKey("0123456789abcdef");
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::Error) errors.push_back(text);
    });
  }
  // The sink lambda holds this fixture, so it must go before the fixture dies; the reset keeps the
  // test key out of later tests.
  void TearDown() override {
    DebugUtils::SetSink(nullptr);
    BuildSettings::Reset();
  }

  // Replaces two cipher entries and leaves the other settings as loaded. Key and vector are 16
  // characters each, the 128 bits AES-128 needs. A failing ASSERT_TRUE returns from UseKey only,
  // not from the calling test.
  static void UseKey(const std::string& key) {
    auto doc = nlohmann::json::parse(Engine::Resources::LoadText("settings").value_or("{}"));
    doc["cipher"]["key"] = key;
    doc["cipher"]["iv"] = "fedcba9876543210";
    ASSERT_TRUE(BuildSettings::LoadFromText(doc.dump()));
  }

  std::vector<std::string> errors;
};

TEST_F(EncryptUtilsTest, MatchesStandardAesCbcWithPkcs7) {
  struct Case {
    std::string plain;
    std::string cipher;
  };
  // Padding fills 14 bytes up to one 16-byte block, while a text of exactly 16 bytes gains a
  // second block, so its cipher text is 32 bytes, or 44 Base64 characters.
  const std::vector<Case> cases = {
      {"Hello, cipher!", "mEBCV92i90npoPUR6Ut/DA=="},
      {"", "PEks7dlUzDg/PT7pPnKEhA=="},  // a whole block of padding
      {"exactly 16 bytes", "hjqFD1yw96tQhBT7srvC0ioYqlQHVr9kUWznQ9TmKGE="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncryptUtils::Encrypt(c.plain), c.cipher) << c.plain;
    EXPECT_EQ(EncryptUtils::Decrypt(c.cipher), c.plain) << c.plain;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(EncryptUtilsTest, EqualTextsGiveEqualCipherTextsAndRoundTrip) {
  const std::vector<std::string> texts = {"a", "rec.Gold", "Größe — 勇者の剣 🐾", std::string(1000, 'x'),
                                          std::string("nul\0inside", 10)};
  for (const auto& text : texts) {
    auto first = EncryptUtils::Encrypt(text);
    ASSERT_TRUE(first.has_value());
    // Holds because key and vector stay fixed between calls; a random vector for each call would
    // break it.
    EXPECT_EQ(EncryptUtils::Encrypt(text), first);
    EXPECT_TRUE(EncryptUtils::IsBase64(*first));
    EXPECT_EQ(EncryptUtils::Decrypt(*first), text);
    auto bytes = EncryptUtils::EncryptToBytes(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(EncryptUtils::ToBase64(*bytes), *first);
    EXPECT_EQ(EncryptUtils::DecryptBytes(*bytes), text);
  }
  EXPECT_NE(EncryptUtils::Encrypt("a"), EncryptUtils::Encrypt("b"));
}

TEST_F(EncryptUtilsTest, LeadingByteOrderMarkIsDropped) {
  auto cipher = EncryptUtils::Encrypt("\xEF\xBB\xBF{\"a\":1}");
  ASSERT_TRUE(cipher.has_value());
  EXPECT_EQ(EncryptUtils::Decrypt(*cipher), "{\"a\":1}");
}

TEST_F(EncryptUtilsTest, FailuresAreReportedAndGiveNothing) {
  // The usual key is back before the cases run, so Decrypt meets a text made under another key.
  auto wrongKeyCipher = [] {
    UseKey("ZYXWVUTSRQPONMLK");
    auto c = EncryptUtils::Encrypt("wrong key");
    UseKey("0123456789abcdef");
    return c.value_or("");
  }();
  ASSERT_EQ(wrongKeyCipher, "uu3069z8yz3nxff3jPzCvQ==");

  struct Case {
    const char* name;
    std::string text;
  };
  // "QUJD" is good Base64 but decodes to 3 bytes, and 24 characters with one '=' give 17, one past
  // a block. CBC has no integrity check, so a wrong key shows as garbled padding; the fixed text
  // makes that outcome repeatable.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not Base64", "abc"},
      {"not Base64 letters", "ab$d"},
      {"not whole blocks", "QUJD"},
      {"17 bytes", "AAAAAAAAAAAAAAAAAAAAAAA="},
      {"bad padding", "C0vWcfZwfwm4OMPWyhxqPQ=="},  // a zero block: padding byte 0
      {"wrong key material", wrongKeyCipher},
  };
  for (const auto& c : cases) {
    errors.clear();
    EXPECT_EQ(EncryptUtils::Decrypt(c.text), std::nullopt) << c.name;
    EXPECT_EQ(errors.size(), 1u) << c.name;
  }
  errors.clear();
  // Zero is a multiple of the block size, yet it is refused, since padding makes even an empty
  // text one block long.
  EXPECT_EQ(EncryptUtils::DecryptBytes({}), std::nullopt);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(EncryptUtilsTest, IsBase64NeedsWholeStrictGroups) {
  struct Case {
    const char* text;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"QUJD", true},      {"QUI=", true},  {"QQ==", true},     {"QUJDQQ==", true}, {"ab+/", true},
      {"", false},         {"abc", false},  {"QUJDQ", false},   {"Q===", false},    {"QU=D", false},
      {"=QUJ", false},     {"QQ==QUJD", false}, {"QUJ*", false}, {"QU-_", false},   {"QUJD\n", false},
      {"QU D", false},
  };
  for (const auto& c : cases) EXPECT_EQ(EncryptUtils::IsBase64(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(EncryptUtilsTest, Base64DecodesWhatItEncodes) {
  for (std::size_t n = 0; n < 40; ++n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    auto text = EncryptUtils::ToBase64(bytes);
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
    if (n == 0) continue;
    EXPECT_EQ(EncryptUtils::FromBase64(text), bytes) << n;
  }
}

TEST_F(EncryptUtilsTest, MaskIntMixesThePreferenceMask) {
  const std::int32_t m = BuildSettings::PreferenceMask();
  // XOR with the same mask undoes itself, so one function both masks and unmasks.
  EXPECT_EQ(EncryptUtils::MaskInt(7), 7 ^ m);
  EXPECT_EQ(EncryptUtils::MaskInt(0), m);
  EXPECT_EQ(EncryptUtils::MaskInt(EncryptUtils::MaskInt(-123456)), -123456);
}

}  // namespace
