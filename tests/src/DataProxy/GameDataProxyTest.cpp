/*
 * Checks how GameDataProxy keeps a GameData record and the preference store in step. Setters and
 * map changes write their entry at once under an encrypted key, LoadAll reads the entries back
 * without writing, Save adds what the store lacks, and Persist counts, flushes and calls the cloud
 * hook. The fixture installs a RecordingStore as the global store, so tests can assert on the
 * exact order and number of writes and flushes. The store, the cloud hook and the debug sink are
 * global state, which TearDown resets so that no test sees another's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Data/ExpectedRecordFields.h"
#include "Data/GameDataJson.h"
#include "DataProxy/GameDataProxy.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/EncryptUtils.h"
#include "RecordingStore.h"
#include "Storage/PreferenceStore.h"

namespace {

// Builds the store key of a property the way the proxy is expected to: prefix and name joined,
// then encrypted. Tests look entries up with it, so encrypting the same text twice has to give the
// same result.
std::string KeyOf(std::string_view property) {
  return EncryptUtils::Encrypt(BuildSettings::ProxyKeyPrefix() + std::string(property)).value();
}

class GameDataProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recording = std::make_unique<RecordingStore>();
    // The raw pointer is taken before ownership moves into PlayerPrefs, because the unique_ptr is
    // null afterwards. It stays usable until TearDown installs another store.
    store = recording.get();
    Engine::PlayerPrefs::Install(std::move(recording));
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level != DebugUtils::Level::Log) reports.push_back(text);
    });
  }
  void TearDown() override {
    // Hooks set by the tests capture local variables by reference, so one left in place would
    // refer to variables that no longer exist.
    GameDataProxy::SetCloudSaveHook(nullptr);
    DebugUtils::SetSink(nullptr);
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  }

  std::unique_ptr<GameDataProxy> NewProxy() { return std::make_unique<GameDataProxy>(std::make_unique<GameData>()); }

  RecordingStore* store = nullptr;
  std::vector<std::string> reports;
};

}  // namespace

TEST_F(GameDataProxyTest, TheProxyHasOnePropertyPerStoredFieldKeyedByTheCipherOfPrefixAndName) {
  // The loop below indexes ProxyFields with the proxy's own property numbers, so the test stops
  // here when the two counts differ. It also relies on both lists having the same order.
  ASSERT_EQ(GameDataProxy::PropertyCount, ExpectedRecord::ProxyFields.size());
  GameDataProxy proxy(std::make_unique<GameData>());
  EXPECT_FALSE(proxy.KeyPrefix().empty());
  for (std::size_t i = 0; i < GameDataProxy::PropertyCount; ++i) {
    auto id = static_cast<GameDataProxy::PropertyId>(i);
    EXPECT_EQ(GameDataProxy::PropertyName(id), ExpectedRecord::ProxyFields[i].Name);
    EXPECT_EQ(proxy.EntryKey(id), KeyOf(ExpectedRecord::ProxyFields[i].Name));
  }
  EXPECT_TRUE(store->Writes.empty()) << "constructing writes nothing";
}

TEST_F(GameDataProxyTest, ScalarSettersWriteThroughEveryTimeAlsoTheSameValue) {
  auto proxy = NewProxy();
  proxy->SetGold(10);
  // The value does not change, yet a second write is expected: scalar setters do not compare with
  // the old value first.
  proxy->SetGold(10);
  EXPECT_EQ(proxy->Gold(), 10);
  EXPECT_EQ(store->WritesOf(KeyOf("Gold")), 2);
  EXPECT_EQ(DataUtils::GetValue<std::int32_t>(KeyOf("Gold")), 10);

  const auto when = Engine::DateTime(2026, 2, 3, 4, 5, 6, Engine::DateTimeKind::Utc);
  proxy->SetCurrentChapter(12);
  proxy->SetOnlineTime(61.5f);
  proxy->SetIsMusic(false);
  proxy->SetNickname("Ana");
  proxy->SetRareKeyAdTime(when);
  EXPECT_EQ(DataUtils::GetValue<std::int64_t>(KeyOf("CurrentChapter")), 12);
  EXPECT_EQ(DataUtils::GetValue<float>(KeyOf("OnlineTime")), 61.5f);
  EXPECT_EQ(DataUtils::GetBool(KeyOf("IsMusic"), true), false);
  EXPECT_EQ(DataUtils::GetValue<std::string>(KeyOf("Nickname")), "Ana");
  auto storedTime = DataUtils::GetValue<Engine::DateTime>(KeyOf("RareKeyAdTime"));
  ASSERT_TRUE(storedTime);
  EXPECT_EQ(storedTime->Ticks(), when.Ticks());
  EXPECT_EQ(storedTime->Kind(), Engine::DateTimeKind::Utc);
}

TEST_F(GameDataProxyTest, ANullTextIsKeptInTheRecordButNotWritten) {
  auto proxy = NewProxy();
  proxy->SetNickname("Ana");
  proxy->SetNickname(std::nullopt);
  EXPECT_FALSE(proxy->Nickname().has_value());
  // The one write is that of "Ana". The null exists only in the record, so the store goes on
  // holding the old name.
  EXPECT_EQ(store->WritesOf(KeyOf("Nickname")), 1);
  EXPECT_EQ(DataUtils::GetValue<std::string>(KeyOf("Nickname")), "Ana");
}

TEST_F(GameDataProxyTest, EveryMapChangeRewritesTheWholeEntry) {
  auto proxy = NewProxy();
  const std::string key = KeyOf("ItemCountMap");
  proxy->ItemCountMap().Set(1, 5);
  proxy->ItemCountMap().Add(2, 7);
  EXPECT_EQ(store->WritesOf(key), 2);
  auto stored = DataUtils::GetValue<LongIntMap>(key);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Count(), 2u);
  EXPECT_EQ(stored->Get(1), 5);
  EXPECT_EQ(stored->Get(2), 7);

  proxy->ItemCountMap().Set(2, 7);
  proxy->ItemCountMap().Remove(1);
  proxy->ItemCountMap().Remove(99);  // no change, no write
  proxy->ItemCountMap().Clear();
  // Two writes from before, plus one each for Set(2, 7), Remove(1) and Clear, make 5. Set counts
  // although 2 already had the value 7.
  EXPECT_EQ(store->WritesOf(key), 5);
  EXPECT_EQ(DataUtils::GetString(KeyOf("ItemCountMap")), "{}");
}

TEST_F(GameDataProxyTest, AMapSetterReplacesTheContentOfTheSameObject) {
  auto proxy = NewProxy();
  // Callers may hold on to a reference to the map, so the setter has to refill this object and not
  // put another in its place.
  LongIntMap* live = &proxy->ItemCountMap();
  proxy->SetItemCountMap(LongIntMap{{4, 40}, {5, 50}});
  EXPECT_EQ(&proxy->ItemCountMap(), live);
  // Two entries come in but only one write goes out, so the replacement counts as a single change.
  EXPECT_EQ(store->WritesOf(KeyOf("ItemCountMap")), 1);
  live->Set(6, 60);  // the listener survived the replacement
  EXPECT_EQ(store->WritesOf(KeyOf("ItemCountMap")), 2);
  EXPECT_EQ(DataUtils::GetValue<LongIntMap>(KeyOf("ItemCountMap"))->Count(), 3u);
}

TEST_F(GameDataProxyTest, PropertyChangedCarriesTheNameAndTheTypedValue) {
  auto proxy = NewProxy();
  std::vector<std::string> names;
  std::int32_t gold = -1;
  std::size_t mapSize = 0;
  proxy->AddPropertyChangedHandler([&](const std::string& name, const PropertyValue& value) {
    names.push_back(name);
    // As gives a null pointer when the value holds another type, so a handler can try a type and
    // skip on null. Starting from -1, which is neither the default 0 nor the 3 set below, gold
    // shows that the handler really received the value.
    if (auto g = value.As<std::int32_t>(); g && name == "Gold") gold = *g;
    if (auto m = value.As<LongIntMap>()) mapSize = m->Count();
    EXPECT_EQ(value.As<float>(), nullptr);
  });
  proxy->SetGold(3);
  proxy->ItemCountMap().Add(1, 1);
  EXPECT_EQ(names, (std::vector<std::string>{"Gold", "ItemCountMap"}));
  EXPECT_EQ(gold, 3);
  EXPECT_EQ(mapSize, 1u);
}

TEST_F(GameDataProxyTest, LoadAllOnAnEmptyStoreKeepsDefaultsAndWritesNothing) {
  auto proxy = NewProxy();
  proxy->LoadAll();
  EXPECT_FALSE(proxy->IsLoading());
  EXPECT_TRUE(store->Writes.empty());
  // Comparing the JSON of both records covers every written field at once, so no default has to be
  // listed here.
  EXPECT_EQ(GameDataJson::ToJson(proxy->Data()), GameDataJson::ToJson(GameData{}));
}

TEST_F(GameDataProxyTest, WhatIsStoredLoadsBackWithoutAnyWrite) {
  {
    // The writer is destroyed without Save or Persist, so what the reader finds can only come from
    // the write-through of each setter and map change.
    auto writer = NewProxy();
    writer->SetGold(77);
    writer->SetCurrentChapter(5);
    writer->SetNickname("Zoë");
    writer->SetIsMusic(false);
    writer->SetMusicVolume(0.5f);
    writer->SetFirstOpenDate(Engine::DateTime(2026, 1, 1, 8, 0, 0, Engine::DateTimeKind::Utc));
    writer->ItemCountMap().Add(1001, 3);
    writer->BattlePassTaskDetailMap().Add(2, {5, 6});
    writer->CurrentSessionOfDay().Add("2026_1", 2);
  }
  // Forgets the writer's own writes, so what is counted from here on belongs to the reader.
  store->Writes.clear();

  auto reader = NewProxy();
  int changes = 0;
  reader->AddPropertyChangedHandler([&](const std::string&, const PropertyValue&) { ++changes; });
  reader->LoadAll();

  EXPECT_TRUE(store->Writes.empty()) << "no entry written while loading";
  EXPECT_GT(changes, 0) << "setters and map Init events still ran";
  EXPECT_FALSE(reader->IsLoading());
  EXPECT_EQ(reader->Gold(), 77);
  EXPECT_EQ(reader->CurrentChapter(), 5);
  EXPECT_EQ(reader->Nickname(), "Zoë");
  EXPECT_FALSE(reader->IsMusic());
  EXPECT_EQ(reader->MusicVolume(), 0.5f);
  EXPECT_EQ(reader->FirstOpenDate(), Engine::DateTime(2026, 1, 1, 8, 0, 0, Engine::DateTimeKind::Utc));
  EXPECT_EQ(reader->ItemCountMap().Get(1001), 3);
  EXPECT_EQ(reader->BattlePassTaskDetailMap().Get(2), (std::vector<std::int64_t>{5, 6}));
  EXPECT_EQ(reader->CurrentSessionOfDay().Get("2026_1"), 2);

  // The loaded maps are the live ones: a change after loading is written again.
  reader->ItemCountMap().Set(1001, 4);
  EXPECT_EQ(store->WritesOf(KeyOf("ItemCountMap")), 1);
}

TEST_F(GameDataProxyTest, AMapReadBackFromTheStoreKeepsItsInsertionOrder) {
  {
    auto writer = NewProxy();
    // The ids are in neither numeric order (1, 2, 10, 300) nor text order (1, 10, 2, 300), so
    // sorting in either way would show.
    for (std::int64_t id : {10, 2, 300, 1}) writer->ItemCountMap().Add(id, static_cast<int>(id));
  }
  auto reader = NewProxy();
  reader->LoadAll();
  std::vector<std::int64_t> order;
  for (const auto& [id, count] : reader->ItemCountMap()) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::int64_t>{10, 2, 300, 1}));
}

TEST_F(GameDataProxyTest, AStoredCurrentChapterOfFiveReadsBackAsFive) {
  DataUtils::SetValue<std::int64_t>(KeyOf("CurrentChapter"), 5);
  auto proxy = NewProxy();
  proxy->LoadAll();
  EXPECT_EQ(proxy->CurrentChapter(), std::int64_t{5});
}

TEST_F(GameDataProxyTest, CorruptEntriesKeepTheCurrentValueAndTheRestStillLoads) {
  // The broken entries fail at different stages: text that does not decrypt, JSON that is cut off,
  // JSON with a value of the wrong type, text that is no number, and a number outside the valid
  // range of times.
  auto& prefs = Engine::PlayerPrefs::Store();
  prefs.SetString(KeyOf("ItemCountMap"), "garbage that is not a cipher text");
  prefs.SetString(KeyOf("PosEquippedMap"), EncryptUtils::Encrypt("{\"1\":").value());
  prefs.SetString(KeyOf("TalentLevelMap"), EncryptUtils::Encrypt("{\"1\":\"high\"}").value());
  prefs.SetString(KeyOf("ShopRefreshTime"), EncryptUtils::Encrypt("not a number").value());
  // A number, but no time: its tick count lies beyond the last day of year 9999.
  const std::string beyondMax = std::to_string(std::int64_t{0x7FFF'FFFF'FFFF'FFFF});
  prefs.SetString(KeyOf("GoldAdTime"), EncryptUtils::Encrypt(beyondMax).value());
  prefs.SetString(KeyOf("Nickname"), "%%% does not decrypt %%%");
  DataUtils::SetValue<std::int32_t>(KeyOf("Gold"), 31);
  DataUtils::SetValue<std::int32_t>(KeyOf("PurchaseCount"), 2);  // the last property of all
  store->Writes.clear();

  // These values differ from the defaults, so the checks below can tell a kept value from one that
  // was reset when its entry could not be read.
  auto data = std::make_unique<GameData>();
  data->ItemCountMap.Add(9, 9);
  data->PosEquippedMap.Add(1, 100);
  data->Nickname = "Kept";
  const auto shopTime = Engine::DateTime(2025, 6, 1, 0, 0, 0, Engine::DateTimeKind::Utc);
  data->ShopRefreshTime = shopTime;
  data->GoldAdTime = shopTime;
  GameDataProxy proxy(std::move(data));
  reports.clear();
  proxy.LoadAll();

  EXPECT_FALSE(proxy.IsLoading());
  EXPECT_TRUE(store->Writes.empty());
  EXPECT_EQ(proxy.ItemCountMap().Get(9), 9);
  EXPECT_EQ(proxy.ItemCountMap().Count(), 1u);
  EXPECT_EQ(proxy.PosEquippedMap().Get(1), 100);
  EXPECT_TRUE(proxy.TalentLevelMap().empty());
  EXPECT_EQ(proxy.ShopRefreshTime(), shopTime);
  EXPECT_EQ(proxy.GoldAdTime(), shopTime);
  EXPECT_EQ(proxy.Nickname(), "Kept");
  EXPECT_EQ(proxy.Gold(), 31);
  EXPECT_EQ(proxy.PurchaseCount(), 2);
  EXPECT_GE(reports.size(), 5u) << "each unreadable entry is reported";
}

TEST_F(GameDataProxyTest, SaveRewritesEveryPropertyInDeclarationOrder) {
  auto proxy = NewProxy();
  // With the nickname left null, its entry would be skipped and the count of writes below would be
  // one short of PropertyCount.
  proxy->Data().Nickname = "Ana";  // set behind the proxy's back, as a downloaded copy is
  proxy->Data().Gold = 500;
  proxy->Save(false);

  EXPECT_EQ(proxy->SaveCount(), 1);
  EXPECT_EQ(store->Flushes, 1);
  // SaveCount's own write comes first, then every other property in order, each once.
  ASSERT_EQ(store->Writes.size(), GameDataProxy::PropertyCount);
  EXPECT_EQ(store->Writes[0], KeyOf("SaveCount"));
  // The index into Writes runs apart from i: slot 0 is taken by SaveCount, which the loop passes
  // over wherever it stands in the declaration order.
  std::size_t next = 1;
  for (std::size_t i = 0; i < GameDataProxy::PropertyCount; ++i) {
    const std::string name(ExpectedRecord::ProxyFields[i].Name);
    if (name == "SaveCount") continue;
    EXPECT_EQ(store->Writes[next++], KeyOf(name)) << name;
  }
  EXPECT_EQ(DataUtils::GetString(KeyOf("Blessing")), "{}") << "an empty map is written as {}";
  EXPECT_EQ(DataUtils::GetValue<std::int32_t>(KeyOf("Gold")), 500);
  EXPECT_EQ(DataUtils::GetValue<std::int32_t>(KeyOf("SaveCount")), 1);
}

TEST_F(GameDataProxyTest, SaveSerialisesOnlyWhatTheStoreDoesNotHoldAsItStands) {
  auto proxy = NewProxy();
  // This first save fills the store, so the later ones can show what is left out because the store
  // already holds it.
  proxy->Save(false);
  // Written through when they changed; the save does not serialise them (or anything) again.
  proxy->SetGold(7);
  proxy->ItemCountMap().Set(3, 4);
  store->Writes.clear();
  proxy->Save(false);
  // Gold and the map reached the store through their own changes, so the only entry that still
  // needs writing is the counter, which the save itself raises.
  EXPECT_EQ(store->Writes, std::vector<std::string>{KeyOf("SaveCount")});
  EXPECT_EQ(DataUtils::GetValue<std::int32_t>(KeyOf("Gold")), 7);

  // Behind the proxy's back: an entry deleted, and a field changed without its setter (as a
  // replaced record is). The deleted entry is written again; the field waits for a new proxy.
  Engine::PlayerPrefs::DeleteKey(KeyOf("Diamond"));
  proxy->Data().Level = 9;
  store->Writes.clear();
  proxy->Save(false);
  EXPECT_EQ(store->Writes, (std::vector<std::string>{KeyOf("SaveCount"), KeyOf("Diamond")}));
  EXPECT_TRUE(DataUtils::HasKey(KeyOf("Diamond")));

  // Changes made while loading are not written through, so the next save writes them.
  GameDataProxy loaded(std::make_unique<GameData>());
  loaded.LoadAll();
  store->Writes.clear();
  loaded.Save(false);
  // Every property but the nickname, a null text that is never written.
  EXPECT_EQ(store->Writes.size(), GameDataProxy::PropertyCount - 1);
  EXPECT_EQ(store->WritesOf(KeyOf("Nickname")), 0);
}

TEST_F(GameDataProxyTest, PersistCountsFlushesAndHandsTheRecordToTheCloudHook) {
  auto proxy = NewProxy();
  std::vector<bool> forced;
  GameData* handed = nullptr;
  GameDataProxy::SetCloudSaveHook([&](GameData& data, bool isForce) {
    handed = &data;
    forced.push_back(isForce);
    return false;  // an upload that did not happen changes nothing here
  });
  proxy->Persist(false);
  proxy->Persist(true);
  EXPECT_EQ(proxy->SaveCount(), 2);
  EXPECT_EQ(store->Flushes, 2);
  // The hook gets the live record and not a copy, so whatever it changes there changes the proxy's
  // data.
  EXPECT_EQ(handed, &proxy->Data());
  EXPECT_EQ(forced, (std::vector<bool>{false, true}));
  // Unlike Save, Persist writes no entry but the counter: the rest of this fresh record was never
  // stored and stays that way.
  EXPECT_EQ(store->Writes, (std::vector<std::string>{KeyOf("SaveCount"), KeyOf("SaveCount")}));

  GameDataProxy::SetCloudSaveHook(nullptr);
  proxy->Persist(false);  // no hook: still counted and made durable
  EXPECT_EQ(proxy->SaveCount(), 3);
  EXPECT_EQ(store->Flushes, 3);
}

TEST_F(GameDataProxyTest, TheCloudSaveTimeTravelsInTheCopyButNeverThroughTheStore) {
  const auto stamped = Engine::DateTime(2026, 4, 5, 6, 7, 8, Engine::DateTimeKind::Utc);
  {
    auto proxy = NewProxy();
    proxy->Data().SetSaveTime(stamped);
    proxy->Save(true);
    auto copy = GameDataJson::FromJson(GameDataJson::ToJson(proxy->Data()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetSaveTime(), stamped);
  }
  // The save time is absent from the store, so after a restart it is back at its minimum although
  // the copy carried it. SaveCount does go through the store and returns as 1.
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey(KeyOf("_couldSaveTime")));
  auto restarted = NewProxy();
  restarted->LoadAll();
  EXPECT_EQ(restarted->Data().GetSaveTime(), Engine::DateTime::MinValue());
  EXPECT_EQ(restarted->SaveCount(), 1);
}

// The persists of a scope (nested ones too) count as usual but flush, and reach the cloud,
// once, at the end of the outermost scope, forced when any of them was; a scope cut short by
// an exception makes nothing durable.
TEST_F(GameDataProxyTest, PersistsInsideAScopeFlushOnceWhenItEnds) {
  auto proxy = NewProxy();
  std::vector<bool> uploads;
  GameDataProxy::SetCloudSaveHook([&](GameData&, bool isForce) {
    uploads.push_back(isForce);
    return true;
  });
  {
    GameDataProxy::PersistScope outer(*proxy);
    proxy->SetGold(500);
    proxy->Persist(false);
    {
      GameDataProxy::PersistScope inner(*proxy);
      proxy->Persist(true);
    }
    proxy->Persist(false);
    EXPECT_EQ(store->Flushes, 0);
    EXPECT_TRUE(uploads.empty());
    // All three persists raise the counter at once; only the flush and the upload wait for the end
    // of the outer scope, and the inner one ending releases neither.
    EXPECT_EQ(proxy->SaveCount(), 3);
  }
  EXPECT_EQ(store->Flushes, 1);
  // The three requests were false, true, false. They merge into one upload, and the single forced
  // one is enough to force it.
  EXPECT_EQ(uploads, (std::vector<bool>{true}));
  EXPECT_FALSE(store->HasPendingChanges());

  try {
    // The throw ends this scope by unwinding, and that has to be told apart from a normal end: the
    // forced persist inside it must lead to neither a flush nor an upload.
    GameDataProxy::PersistScope cut(*proxy);
    proxy->SetGold(1000);
    proxy->Persist(true);
    throw std::runtime_error("a step of the unit failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(store->Flushes, 1) << "half a unit is not made durable";
  EXPECT_EQ(uploads.size(), 1u);

  // This also shows that the cut scope was properly closed: if it still counted as open, this
  // persist would be held back and Flushes would stay at 1.
  proxy->Persist(false);
  EXPECT_EQ(store->Flushes, 2) << "without a scope a persist flushes at once";
}
