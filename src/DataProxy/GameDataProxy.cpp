#include "DataProxy/GameDataProxy.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>

namespace {

GameDataProxy::CloudSaveHook& CurrentCloudSaveHook() {
  static GameDataProxy::CloudSaveHook hook;
  return hook;
}

constexpr std::array<const char*, GameDataProxy::PropertyCount> kPropertyNames = {
#define PROXY_NAME(Type, Name, ...) #Name,
    RECORD_PROXY_FIELDS(PROXY_NAME, PROXY_NAME)
#undef PROXY_NAME
};

}  // namespace

GameDataProxy::GameDataProxy(std::unique_ptr<GameData> data) : DataProxy<GameData>(std::move(data)) {
  // The cipher is deterministic, so each key is made once.
  for (std::size_t i = 0; i < PropertyCount; ++i) keys_[i] = MakeEntryKey(kPropertyNames[i]);
  AddEnumerableListener();
}

GameDataProxy::~GameDataProxy() {
  // The record dies with the proxy, but drop the listeners first so no map can call back into
  // a half-destroyed proxy.
#define DROP_SCALAR(...)
#define DROP_MAP(Type, Name, Key) Data().Name.ClearHandlers();
  RECORD_PROXY_FIELDS(DROP_SCALAR, DROP_MAP)
#undef DROP_SCALAR
#undef DROP_MAP
}

const char* GameDataProxy::PropertyName(PropertyId id) { return kPropertyNames[static_cast<std::size_t>(id)]; }

void GameDataProxy::SetCloudSaveHook(CloudSaveHook hook) { CurrentCloudSaveHook() = std::move(hook); }

void GameDataProxy::AddEnumerableListener() {
  // Any change of a map, whatever its kind, rewrites the map's whole entry.
#define LISTEN_SCALAR(...)
#define LISTEN_MAP(Type, Name, Key) \
  Data().Name.Subscribe([this](const Type& map, const auto&) { Changed(PropertyId::Name, map); });
  RECORD_PROXY_FIELDS(LISTEN_SCALAR, LISTEN_MAP)
#undef LISTEN_SCALAR
#undef LISTEN_MAP
}

void GameDataProxy::LoadProperties() {
#define LOAD_SCALAR(Type, Name, Key, Default)                                                         \
  LoadProperty<Type>(EntryKey(PropertyId::Name), #Name, [this](Type&& value) { Set##Name(std::move(value)); });
#define LOAD_MAP(Type, Name, Key) \
  LoadProperty<Type>(EntryKey(PropertyId::Name), #Name, [this](const Type& value) { Set##Name(value); });
  RECORD_PROXY_FIELDS(LOAD_SCALAR, LOAD_MAP)
#undef LOAD_SCALAR
#undef LOAD_MAP
}

bool GameDataProxy::RebuildSetUpMark() {
  if (IsInit()) return false;
  // The set-up writes these in the same flush as the mark, and nothing writes them before it.
  static constexpr PropertyId SetUpEntries[] = {PropertyId::DataVersion, PropertyId::FirstOpenDate, PropertyId::Level,
                                                PropertyId::CurrentChapter, PropertyId::CurrentSessionCount};
  const bool setUp = std::any_of(std::begin(SetUpEntries), std::end(SetUpEntries), [this](PropertyId id) {
    return !EntryKey(id).empty() && DataUtils::HasKey(EntryKey(id));
  });
  if (!setUp) return false;
  DebugUtils::LogWarning("GameDataProxy: the record's set-up mark is missing or unreadable while its other entries are "
                         "there; the record is kept and the mark rebuilt");
  SetIsInit(true);
  return true;
}

void GameDataProxy::WriteAll() {
  // An entry deleted behind the proxy's back is written again, whatever the proxy last wrote.
#define WRITE_PROPERTY(Type, Name, ...)                                                        \
  {                                                                                            \
    const auto index = static_cast<std::size_t>(PropertyId::Name);                            \
    if (!written_.test(index) || !DataUtils::HasKey(keys_[index])) {                           \
      written_.reset(index);                                                                   \
      written_.set(index, WriteThrough(keys_[index], Data().Name));                            \
    }                                                                                          \
  }
  RECORD_PROXY_FIELDS(WRITE_PROPERTY, WRITE_PROPERTY)
#undef WRITE_PROPERTY
}

void GameDataProxy::HandToCloud(bool isForce) {
  // Copied so a hook that replaces itself (or the proxy) cannot pull the callable from under us.
  auto hook = CurrentCloudSaveHook();
  if (hook) hook(Data(), isForce);
}

void GameDataProxy::Persist(bool isForce) {
  SetSaveCount(SaveCount() + 1);
  if (scopeDepth_ > 0) {
    heldPersist_ = true;
    heldForce_ = heldForce_ || isForce;
    return;
  }
  DataUtils::Flush();
  HandToCloud(isForce);
}

GameDataProxy::PersistScope::~PersistScope() {
  if (--proxy_.scopeDepth_ > 0 || !proxy_.heldPersist_) return;
  const bool isForce = proxy_.heldForce_;
  proxy_.heldPersist_ = false;
  proxy_.heldForce_ = false;
  // A unit cut short by an exception is not made durable here: half of it must not pass for
  // the whole.
  if (std::uncaught_exceptions() > 0) return;
  DataUtils::Flush();
  proxy_.HandToCloud(isForce);
}

void GameDataProxy::Save(bool isForce) {
  SetSaveCount(SaveCount() + 1);
  WriteAll();
  DataUtils::Flush();
  HandToCloud(isForce);
}
