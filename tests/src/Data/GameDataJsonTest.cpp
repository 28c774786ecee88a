/*
 * Checks that the save record GameData can be written as JSON text or as encrypted cloud bytes and
 * read back, and that damaged input is handled member by member. The tests go through ToJson and
 * FromJson, or through ToCloudBytes and FromCloudBytes around them, and
 * ExpectedRecord::ProxyFields supplies the keys and types to expect. A forgiving read keeps the
 * default of a bad member and reports it, while a strict read gives no record and names the
 * member. The fixture gathers warnings and errors in reports, so a test can tell a silent success
 * from a reported one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameDataJson.h"
#include "ExpectedRecordFields.h"
#include "Framework/Utils/DebugUtils.h"

using ExpectedRecord::Kind;
using Json = nlohmann::json;

namespace {

class GameDataJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      // Plain log messages are left out, so an empty list means that nothing went wrong, not that
      // nothing was said.
      if (level == DebugUtils::Level::Warning || level == DebugUtils::Level::Error) reports.push_back(text);
    });
  }
  // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
  // destroyed; a later message would otherwise write into a dead object.
  void TearDown() override { DebugUtils::SetSink(nullptr); }

  std::vector<std::string> reports;
};

// A record with a value in every kind of field, far from the defaults.
std::unique_ptr<GameData> PopulatedRecord() {
  auto d = std::make_unique<GameData>();
  d->Nickname = "Mörk 猫";
  d->Gold = 123456;
  d->CurrentChapter = 7;
  d->ProtagonistHeadId = -2147483648LL;
  d->OnlineTime = 0.1f;
  d->MusicVolume = 0.25f;
  d->IsMusic = false;
  d->MotivateLogLevelNextPoint = 40;
  d->RareKeyAdTime = Engine::DateTime(2026, 3, 4, 5, 6, 7, Engine::DateTimeKind::Utc, 890);
  d->FirstOpenDate = Engine::DateTime(2025, 12, 31, 23, 59, 59, Engine::DateTimeKind::Utc);
  // 1001 goes in before 3, so a map that sorted its keys would come back as 3, 1001 and fail the
  // order check of the round trip.
  d->ItemCountMap.Add(1001, 5);
  d->ItemCountMap.Add(3, 2);
  d->DailyShopIndexBoughtMap.Add(0, true);
  d->Blessing.Add(2, Engine::DateTime(2026, 1, 2, 0, 0, 0, Engine::DateTimeKind::Utc));
  // 3000000000 is above 2147483647, the largest signed 32-bit integer, so a list read through
  // 32-bit elements could not return it intact.
  d->BattlePassTaskDetailMap.Add(4, {1, 2, 3000000000LL});
  d->BattlePassPeriodRewardMap.Add(9, {1, 3, 7});
  d->LimitedActivityMatchTimeMap.Add(
      11, {Engine::DateTime(2026, 5, 1, 12, 0, 0, Engine::DateTimeKind::Utc), Engine::DateTime::MinValue()});
  d->ActivityBoxMap.Add(-5, false);
  d->CurrentSessionOfDay.Add("2026_63", 3);
  d->SetSaveTime(Engine::DateTime(2026, 3, 4, 0, 0, 0, Engine::DateTimeKind::Utc));
  return d;
}

}  // namespace

TEST_F(GameDataJsonTest, AFreshRecordWritesEveryKeyWithItsDefault) {
  GameData fresh;
  std::string text = GameDataJson::ToJson(fresh);
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "compact";
  Json doc = Json::parse(text);
  ASSERT_TRUE(doc.is_object());
  // The extra key is _CST, the save time, which is part of the written copy but not one of the
  // proxy's properties.
  EXPECT_EQ(doc.size(), ExpectedRecord::ProxyFields.size() + 1);

  const std::string minimumTime = "0001-01-01T00:00:00";
  for (const auto& f : ExpectedRecord::ProxyFields) {
    std::string key(f.Key);
    SCOPED_TRACE(key);
    ASSERT_TRUE(doc.contains(key));
    const Json& v = doc[key];
    switch (f.Type) {
      case Kind::Map: EXPECT_EQ(v, Json::object()); break;
      case Kind::Text: EXPECT_TRUE(v.is_null()); break;
      case Kind::Time: EXPECT_EQ(v, minimumTime); break;
      case Kind::Bool: EXPECT_TRUE(v.is_boolean()); break;
      case Kind::Int:
      case Kind::Long: EXPECT_TRUE(v.is_number_integer()); break;
      case Kind::Float: EXPECT_TRUE(v.is_number()); break;
    }
  }
  EXPECT_EQ(doc["_CST"], minimumTime);

  // The fields whose default is not the zero value.
  EXPECT_EQ(doc["MLLNP"], 5);
  EXPECT_EQ(doc["_MV"], 1.0);
  EXPECT_EQ(doc["_SV"], 1.0);
  EXPECT_EQ(doc["_IM"], true);
  EXPECT_EQ(doc["_IS"], true);
  EXPECT_EQ(doc["_IV"], true);
  // The raw text is searched because parsed numbers compare by value: 1 and 1.0 are equal in the
  // document, so only the text shows that the fraction was written.
  EXPECT_NE(text.find("\"_MV\":1.0"), std::string::npos);
  for (const char* key : {"G", "CC", "_SC", "OT", "_DV"}) EXPECT_EQ(doc[key], 0) << key;
  for (const char* key : {"_II", "HAFR", "IBF", "_IUAFF"}) EXPECT_EQ(doc[key], false) << key;
}

TEST_F(GameDataJsonTest, MapKeysAreWrittenAsTextAndReadBack) {
  GameData data;
  data.ItemCountMap.Add(3, 2);
  Json doc = Json::parse(GameDataJson::ToJson(data));
  EXPECT_EQ(doc["ICM"].dump(), R"({"3":2})");

  auto back = GameDataJson::FromJson(R"({"ICM":{"3":2},"PEM":{"1":-7},"_CSOD":{"2026_5":4}})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ItemCountMap.Keys(), std::vector<std::int64_t>{3});
  EXPECT_EQ(back->ItemCountMap.Get(3), 2);
  EXPECT_EQ(back->PosEquippedMap.Get(1), -7);
  EXPECT_EQ(back->CurrentSessionOfDay.Get("2026_5"), 4);
}

TEST_F(GameDataJsonTest, APopulatedRecordSurvivesTheRoundTrip) {
  auto data = PopulatedRecord();
  std::string text = GameDataJson::ToJson(*data);
  auto back = GameDataJson::FromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(GameDataJson::ToJson(*back), text);
  // Equal texts would not reveal a field that ToJson leaves out both times, so a selection of
  // fields is also compared directly with the source record.
  EXPECT_EQ(back->Nickname, data->Nickname);
  EXPECT_EQ(back->OnlineTime, 0.1f);
  EXPECT_EQ(back->RareKeyAdTime.Ticks(), data->RareKeyAdTime.Ticks());
  EXPECT_EQ(back->RareKeyAdTime.Kind(), Engine::DateTimeKind::Utc);
  EXPECT_EQ(back->BattlePassTaskDetailMap.Get(4), (std::vector<std::int64_t>{1, 2, 3000000000LL}));
  EXPECT_EQ(back->LimitedActivityMatchTimeMap.Get(11).size(), 2u);
  EXPECT_EQ(back->GetSaveTime(), data->GetSaveTime());
  EXPECT_EQ(back->ItemCountMap.Keys(), (std::vector<std::int64_t>{1001, 3})) << "insertion order kept";
  EXPECT_TRUE(reports.empty());

  Json doc = Json::parse(text);
  // 0.1f widened to a double would print as 0.10000000149011612, so this fails if the value is not
  // written at float precision.
  EXPECT_EQ(doc["OT"].dump(), "0.1") << "floats as their shortest text";
  EXPECT_EQ(doc["RKAT"], "2026-03-04T05:06:07.89Z");
  EXPECT_EQ(doc["_CST"], "2026-03-04T00:00:00Z");
}

TEST_F(GameDataJsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // A null N is a valid way to say that there is no nickname, so it causes no report; a null for
  // the number MLLNP in the next test does.
  auto data = GameDataJson::FromJson(R"({"G":12,"SomethingNew":[1,2],"N":null})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Gold, 12);
  EXPECT_EQ(data->MotivateLogLevelNextPoint, 5);
  EXPECT_TRUE(data->IsMusic);
  EXPECT_EQ(data->MusicVolume, 1.0f);
  EXPECT_FALSE(data->Nickname.has_value());
  EXPECT_EQ(data->GetSaveTime(), Engine::DateTime::MinValue());
  EXPECT_TRUE(reports.empty());
}

TEST_F(GameDataJsonTest, AMemberOfTheWrongTypeKeepsItsDefaultIsReportedAndTheRestIsRead) {
  struct Case {
    const char* Member;
    std::function<bool(const GameData&)> KeptDefault;
  };
  // Several cases sit just past a limit: 2147483648 is one more than a 32-bit integer holds, 1e39
  // is beyond the float range of about 3.4e38, and the key 4294967297 would become 1 if cut to 32
  // bits. In the map cases one bad key or value, such as "2":"x" beside a good "1":1, leaves the
  // whole map at its default, not half filled.
  const std::vector<Case> cases = {
      {R"("G":"many")", [](const GameData& d) { return d.Gold == 0; }},
      {R"("G":1.5)", [](const GameData& d) { return d.Gold == 0; }},
      {R"("G":true)", [](const GameData& d) { return d.Gold == 0; }},
      {R"("G":2147483648)", [](const GameData& d) { return d.Gold == 0; }},
      {R"("MLLNP":null)", [](const GameData& d) { return d.MotivateLogLevelNextPoint == 5; }},
      {R"("_IM":1)", [](const GameData& d) { return d.IsMusic; }},
      {R"("_MV":"loud")", [](const GameData& d) { return d.MusicVolume == 1.0f; }},
      {R"("_MV":1e39)", [](const GameData& d) { return d.MusicVolume == 1.0f; }},
      {R"("N":5)", [](const GameData& d) { return !d.Nickname; }},
      {R"("RKAT":"yesterday")", [](const GameData& d) { return d.RareKeyAdTime == Engine::DateTime::MinValue(); }},
      {R"("RKAT":637000000000000000)", [](const GameData& d) { return d.RareKeyAdTime == Engine::DateTime::MinValue(); }},
      {R"("ICM":[1,2])", [](const GameData& d) { return d.ItemCountMap.empty(); }},
      {R"("ICM":{"one":1})", [](const GameData& d) { return d.ItemCountMap.empty(); }},
      {R"("ICM":{"1":1,"2":"x"})", [](const GameData& d) { return d.ItemCountMap.empty(); }},
      {R"("ICM":{"1 ":1})", [](const GameData& d) { return d.ItemCountMap.empty(); }},
      {R"("PEM":{"4294967297":1})", [](const GameData& d) { return d.PosEquippedMap.empty(); }},
      {R"("BPTDM":{"1":[1,"2"]})", [](const GameData& d) { return d.BattlePassTaskDetailMap.empty(); }},
      {R"("LAMTM":{"1":["2026-01-01T00:00:00Z",3]})",
       [](const GameData& d) { return d.LimitedActivityMatchTimeMap.empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Member);
    reports.clear();
    // The good member D stands after the bad one in the text, so a 9 in Diamond proves that
    // reading went on past the failure.
    auto data = GameDataJson::FromJson(std::string("{") + c.Member + R"(,"D":9})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(c.KeptDefault(*data));
    EXPECT_EQ(data->Diamond, 9);
    EXPECT_EQ(reports.size(), 1u);

    // Read strictly, the same text gives no record and names the member.
    const std::string member = c.Member;
    // Cuts the key out of the member text between its first two quotes: for "MLLNP":null the
    // second quote is at index 6, so 5 characters are taken from index 1.
    const std::string key = member.substr(1, member.find('"', 1) - 1);
    std::string failed;
    EXPECT_EQ(GameDataJson::FromJson(std::string("{") + c.Member + R"(,"D":9})", GameDataJson::Reading::Strict,
                                     &failed),
              nullptr);
    EXPECT_EQ(failed, key);
  }
}

TEST_F(GameDataJsonTest, AStrictReadOfAGoodRecordIsTheForgivingOne) {
  auto data = PopulatedRecord();
  std::string failed;
  auto back = GameDataJson::FromJson(GameDataJson::ToJson(*data), GameDataJson::Reading::Strict, &failed);
  ASSERT_TRUE(back);
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(GameDataJson::ToJson(*back), GameDataJson::ToJson(*data));
  auto bytes = GameDataJson::ToCloudBytes(*data);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(GameDataJson::FromCloudBytes(*bytes, GameDataJson::Reading::Strict));
  EXPECT_EQ(GameDataJson::FromJson("[]", GameDataJson::Reading::Strict, &failed), nullptr);
  EXPECT_TRUE(failed.empty()) << "no member to name when the text is no object";
}

TEST_F(GameDataJsonTest, TextThatIsNotAJsonObjectGivesNoRecord) {
  // Some of these are valid JSON but no object (an array, 42, null, a string); the others do not
  // parse, among them an object with a surplus brace and one with a trailing comma.
  for (const char* text : {"", "{", "[]", "42", "null", "\"G\"", "{\"G\":1}}", "{\"G\":1,}", "\xff\xfe{}"}) {
    SCOPED_TRACE(text);
    reports.clear();
    EXPECT_EQ(GameDataJson::FromJson(text), nullptr);
    EXPECT_FALSE(reports.empty());
  }
}

TEST_F(GameDataJsonTest, ANicknameThatIsNotUtf8StillWritesTheCopy) {
  GameData data;
  // The byte 0xff occurs nowhere in valid UTF-8. The test leaves open what it turns into and asks
  // only that a nickname is still there and that the other fields survive.
  data.Nickname = std::string("bad\xff");
  data.Gold = 4;
  auto back = GameDataJson::FromJson(GameDataJson::ToJson(data));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Gold, 4);
  EXPECT_TRUE(back->Nickname.has_value());
}

TEST_F(GameDataJsonTest, TheCloudBytesAreTheCipherOfTheJsonAndReadBack) {
  auto data = PopulatedRecord();
  auto bytes = GameDataJson::ToCloudBytes(*data);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size() % 16, 0u);
  auto back = GameDataJson::FromCloudBytes(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(GameDataJson::ToJson(*back), GameDataJson::ToJson(*data));

  // 32 bytes are two whole blocks of 16, so the length alone gives no ground for refusal and the
  // content itself has to be rejected.
  std::vector<std::uint8_t> garbage(32, 0x5a);
  EXPECT_EQ(GameDataJson::FromCloudBytes(garbage), nullptr);
  EXPECT_EQ(GameDataJson::FromCloudBytes({}), nullptr);
}
