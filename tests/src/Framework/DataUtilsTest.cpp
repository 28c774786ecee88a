/*
 * Checks how DataUtils turns typed values into PlayerPrefs entries and back. Integers and booleans
 * are stored as masked words, texts and times are enciphered, floats are stored as they are, and
 * other types become JSON text. Many tests work on two levels: they write through DataUtils and
 * inspect the raw entry, or plant a raw entry and read it through DataUtils. Store, clock and
 * error sink are process-wide, so the fixture installs its own for each test and puts neutral ones
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"
#include "Runtime/Clock.h"
#include "Storage/PreferenceStore.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::PlayerPrefs;

class DataUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    // A fixed time makes "now" a value that can be compared exactly.
    clock = std::make_shared<Engine::ManualClock>(DateTime(2026, 3, 15, 10, 30, 0, DateTimeKind::Utc));
    Engine::Clock::Set(clock);
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      // Exceptions count as errors too, so a test sees a failed read whichever of the two levels
      // reports it.
      if (level == DebugUtils::Level::Error || level == DebugUtils::Level::Exception) errors.push_back(text);
    });
  }
  void TearDown() override {
    DebugUtils::SetSink(nullptr);
    Engine::Clock::Set(nullptr);
    PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }

  // XOR with this mask converts between a value and its stored word in both directions, so tests
  // use it to predict entries and to plant them.
  static std::int32_t M() { return BuildSettings::PreferenceMask(); }

  std::shared_ptr<Engine::ManualClock> clock;
  std::vector<std::string> errors;
};

// 64-bit values go through the same 32-bit entry. What does not fit is cut to its low 32 bits and
// reported once, on writing or reading, rather than refused.
TEST_F(DataUtilsTest, IntegersAreStoredMaskedAndKeep32Bits) {
  struct Case {
    std::int64_t written;
    std::int64_t read;
    bool reported;
  };
  // The last three cases do not fit: 2^32 + 1 keeps only the 1, 2^31 turns into the smallest
  // 32-bit value, and -2^31 - 1 turns into the largest.
  const std::vector<Case> cases = {
      {7, 7, false},
      {-5, -5, false},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), false},
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(), false},
      {(std::int64_t{1} << 32) + 1, 1, true},
      {std::int64_t{1} << 31, std::numeric_limits<std::int32_t>::min(), true},
      {-(std::int64_t{1} << 31) - 1, std::numeric_limits<std::int32_t>::max(), true},
  };
  for (const auto& c : cases) {
    errors.clear();
    DataUtils::SetValue<std::int64_t>("long", c.written);
    EXPECT_EQ(DataUtils::GetValue<std::int64_t>("long"), c.read) << c.written;
    EXPECT_EQ(PlayerPrefs::GetInt("long"), static_cast<std::int32_t>(c.read) ^ M()) << c.written;
    EXPECT_EQ(errors.size(), c.reported ? 1u : 0u) << c.written;
  }

  DataUtils::SetValue<std::int32_t>("int", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("int"), 7 ^ M());
  EXPECT_EQ(DataUtils::GetValue<std::int32_t>("int"), 7);
  EXPECT_EQ(DataUtils::GetInt("missing", 42), 42);
  // Without a caller's default, a missing integer reads as zero.
  EXPECT_EQ(DataUtils::GetValue<std::int32_t>("missing"), 0);
}

// The sum is made on the unmasked values, 5 - 7 = -2, and masked again for storage. Going past the
// largest value wraps to the smallest instead of stopping there.
TEST_F(DataUtilsTest, AddIntCountsAMissingEntryAsZeroAndWraps) {
  DataUtils::AddInt("count", 5);
  EXPECT_EQ(DataUtils::GetInt("count", 0), 5);
  DataUtils::AddInt("count", -7);
  EXPECT_EQ(DataUtils::GetInt("count", 0), -2);
  EXPECT_EQ(PlayerPrefs::GetInt("count"), -2 ^ M());
  DataUtils::SetInt("top", std::numeric_limits<std::int32_t>::max());
  DataUtils::AddInt("top", 1);
  EXPECT_EQ(DataUtils::GetInt("top", 0), std::numeric_limits<std::int32_t>::min());
}

TEST_F(DataUtilsTest, BooleansUseTheMarkersAndAMissingEntryGivesTheDefault) {
  DataUtils::SetBool("t", true);
  DataUtils::SetBool("f", false);
  EXPECT_EQ(PlayerPrefs::GetInt("t") ^ M(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("f") ^ M(), -1);
  PlayerPrefs::SetInt("zero", M());        // unmasks to 0
  // Written to the store directly, because SetBool produces only the words for 1 and -1.
  PlayerPrefs::SetInt("foreign", 5 ^ M());  // a positive word written by something else
  PlayerPrefs::SetString("text", "abc");     // an entry of another kind

  struct Case {
    const char* key;
    bool defaultValue;
    bool expected;
  };
  // After unmasking, a positive word such as 1 or 5 reads as true and -1 as false, whatever the
  // default. A word of 0, a missing entry and an entry of another kind carry no answer, so the
  // default decides; those keys appear with both defaults.
  const std::vector<Case> cases = {
      {"t", false, true},        {"t", true, true},         {"f", true, false},    {"f", false, false},
      {"missing", false, false}, {"missing", true, true},   {"zero", false, false}, {"zero", true, true},
      {"foreign", false, true},  {"text", true, true},      {"text", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataUtils::GetBool(c.key, c.defaultValue), c.expected) << c.key << " default " << c.defaultValue;
  EXPECT_EQ(DataUtils::GetValue<bool>("missing"), false);
  EXPECT_EQ(DataUtils::GetValue<bool>("t"), true);
}

TEST_F(DataUtilsTest, TextsAreEnciphered) {
  // Covers plain ASCII, characters that take several bytes in UTF-8, and a text much longer than
  // the others.
  const std::vector<std::string> texts = {"abc", "Ünïcødé 勇者 🐾", std::string(300, 'q')};
  for (const auto& text : texts) {
    DataUtils::SetValue<std::string>("name", text);
    // This comparison works only because enciphering the same text twice gives the same result.
    EXPECT_EQ(PlayerPrefs::GetString("name"), EncryptUtils::Encrypt(text));
    EXPECT_EQ(DataUtils::GetValue<std::string>("name"), text);
  }
  // An empty text is never written: the entry keeps what it held.
  DataUtils::SetString("name", "abc");
  DataUtils::SetString("name", "");
  EXPECT_EQ(DataUtils::GetString("name"), "abc");
  DataUtils::SetString("fresh", "");
  EXPECT_FALSE(DataUtils::HasKey("fresh"));

  // Nullable texts: a null is not written, a value is.
  DataUtils::SetValue<std::optional<std::string>>("nullable", std::nullopt);
  EXPECT_FALSE(DataUtils::HasKey("nullable"));
  DataUtils::SetValue<std::optional<std::string>>("nullable", std::string("x"));
  EXPECT_EQ(DataUtils::GetValue<std::optional<std::string>>("nullable"), std::optional<std::string>("x"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataUtilsTest, UnreadableTextsReadAsNothing) {
  // Planted through PlayerPrefs, since DataUtils would encipher the text and make it readable
  // again.
  PlayerPrefs::SetString("broken", "not a cipher text");
  EXPECT_EQ(DataUtils::GetValue<std::string>("broken"), std::nullopt);
  EXPECT_EQ(DataUtils::GetValue<std::optional<std::string>>("broken"), std::nullopt);
  EXPECT_FALSE(errors.empty());
  // A missing entry is not an error.
  errors.clear();
  EXPECT_EQ(DataUtils::GetValue<std::string>("missing"), std::nullopt);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataUtilsTest, TimesKeepTicksAndKind) {
  // Between them the samples cover the three kinds, a fraction of a second and a time one tick
  // above the minimum. Storing whole seconds or dropping the kind would fail.
  const std::vector<DateTime> times = {
      DateTime(2026, 3, 15, 10, 30, 0, DateTimeKind::Utc).AddTicks(1234567),
      DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind::Unspecified),
      DateTime::SpecifyKind(DateTime::MinValue().AddTicks(1), DateTimeKind::Utc),
      DateTime(2025, 7, 1, 12, 0, 0, DateTimeKind::Local),
  };
  for (const auto& t : times) {
    DataUtils::SetValue<DateTime>("time", t);
    // The entry is the decimal text of the 64-bit ToBinary value, then enciphered.
    EXPECT_EQ(EncryptUtils::Decrypt(PlayerPrefs::GetString("time")), std::to_string(t.ToBinary()));
    auto back = DataUtils::GetValue<DateTime>("time");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), t.Ticks()) << t.ToIsoString();
    EXPECT_EQ(back->Kind(), t.Kind()) << t.ToIsoString();
  }
}

// The two readers differ on a missing entry: GetValue answers with the clock's current time,
// GetDateTime with the fallback it was given.
TEST_F(DataUtilsTest, MissingTimeReadsAsNowOrTheDefault) {
  EXPECT_EQ(DataUtils::GetValue<DateTime>("missing"), clock->UtcNow());
  DateTime fallback(2020, 5, 5, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(DataUtils::GetDateTime("missing", fallback), fallback);
  // An entry that does not decrypt counts as empty.
  PlayerPrefs::SetString("garbled", "###");
  EXPECT_EQ(DataUtils::GetDateTime("garbled", fallback), fallback);
}

TEST_F(DataUtilsTest, TimeThatIsNotABinaryTimeIsReportedNotFatal) {
  // The last two are numbers, but their tick counts lie beyond the last day of year 9999.
  const std::string beyondMax = std::to_string(DateTime::MaxTicks + 1);
  // MaxTicks is below 2^62, so setting that bit leaves the tick count intact and still too large.
  const std::string utcBeyondMax = std::to_string((DateTime::MaxTicks + 1) | (std::int64_t{1} << 62));
  // The whole text must be a number in range: a word, trailing letters, a leading space and a
  // value too large for 64 bits are each turned down.
  for (const std::string& text : {std::string("yesterday"), std::string("12x"), std::string("99999999999999999999999"),
                                  std::string(" 5"), beyondMax, utcBeyondMax}) {
    // Stored through DataUtils so that decryption succeeds and reading the number is the step that
    // fails. The errors are cleared afterwards, so the one counted comes from the read.
    DataUtils::SetString("time", text);
    errors.clear();
    EXPECT_EQ(DataUtils::GetValue<DateTime>("time"), std::nullopt) << text;
    EXPECT_EQ(errors.size(), 1u) << text;
  }
}

// Neither mask nor cipher is applied, so the raw entry equals the value.
TEST_F(DataUtilsTest, FloatsArePlain) {
  DataUtils::SetValue<float>("f", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  EXPECT_EQ(DataUtils::GetValue<float>("f"), 2.5f);
  EXPECT_EQ(DataUtils::GetFloat("missing", 1.25f), 1.25f);
}

TEST_F(DataUtilsTest, OtherTypesAreCompactJson) {
  std::map<std::string, std::vector<int>> value{{"a", {1, 2}}, {"b", {}}};
  DataUtils::SetValue("map", value);
  // The text is predictable because std::map keeps its keys sorted and the JSON has no spaces. An
  // empty list is kept as [].
  EXPECT_EQ(DataUtils::GetString("map"), R"({"a":[1,2],"b":[]})");
  EXPECT_EQ(DataUtils::GetValue<decltype(value)>("map"), value);

  // Two kinds of failure are told apart. Text that decrypts but is cut short, or is valid JSON of
  // the wrong shape such as a list for a map, throws the JSON library's exception. An entry that
  // is missing or does not decrypt throws EntryError.
  DataUtils::SetString("bad", "{\"a\":");
  EXPECT_THROW(DataUtils::GetObject<decltype(value)>("bad"), nlohmann::json::exception);
  DataUtils::SetString("wrong type", "[1,2]");
  EXPECT_THROW(DataUtils::GetObject<decltype(value)>("wrong type"), nlohmann::json::exception);
  EXPECT_THROW(DataUtils::GetObject<decltype(value)>("missing"), DataUtils::EntryError);
  PlayerPrefs::SetString("garbled", "QUJD");
  EXPECT_THROW(DataUtils::GetValue<decltype(value)>("garbled"), DataUtils::EntryError);
}

// Keys are not changed on the way, so both interfaces find and lose the same entry.
TEST_F(DataUtilsTest, KeysPassStraightToTheStore) {
  DataUtils::SetInt("k", 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(DataUtils::HasKey("k"));
  DataUtils::DeleteKey("k");
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_TRUE(DataUtils::Flush());
}

}  // namespace
