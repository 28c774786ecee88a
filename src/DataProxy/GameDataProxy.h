#pragma once
#include <array>
#include <bitset>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Data/GameData.h"
#include "DataProxy/DataProxy.h"

// The one way game code changes the player record: a getter and a setter per field, each write
// stored at once as the field's own preference entry, and any change inside one of the
// record's maps rewrites that map's entry. Properties are generated from the record's field
// lists, in their order.
class GameDataProxy final : public DataProxy<GameData> {
 public:
  enum class PropertyId : std::size_t {
#define PROXY_ID(Type, Name, ...) Name,
    RECORD_PROXY_FIELDS(PROXY_ID, PROXY_ID)
#undef PROXY_ID
  };
#define PROXY_COUNT(...) +1
  static constexpr std::size_t PropertyCount = 0 RECORD_PROXY_FIELDS(PROXY_COUNT, PROXY_COUNT);
#undef PROXY_COUNT

  // Hands the record to the cloud after a persist or a full save; the result is not used.
  using CloudSaveHook = std::function<bool(GameData&, bool isForce)>;

  // Makes the persists of its lifetime one: they count as usual but the store is flushed (and
  // the record handed to the cloud) once, when the outermost scope ends, so the writes of a
  // multi-step change reach the store in one transaction or not at all.
  class PersistScope {
   public:
    explicit PersistScope(GameDataProxy& proxy) : proxy_(proxy) { ++proxy_.scopeDepth_; }
    ~PersistScope();
    PersistScope(const PersistScope&) = delete;
    PersistScope& operator=(const PersistScope&) = delete;

   private:
    GameDataProxy& proxy_;
  };

  explicit GameDataProxy(std::unique_ptr<GameData> data);
  ~GameDataProxy() override;

  // Stamps SaveCount, makes the store durable and hands the record to the cloud.
  void Persist(bool isForce) override;
  // As Persist, but first writes every property whose entry the store may not hold as it
  // stands (all of them after the whole record was replaced); a property written through
  // since is not serialised again.
  void Save(bool isForce) override;

  // After a load: a record whose set-up mark (IsInit) does not read true while entries that
  // only the new-player set-up writes are there was set up before, and one damaged entry must
  // not have it set up again over its progress. The mark is written again (through the
  // store, reported once). True when it was rebuilt.
  bool RebuildSetUpMark();

  // Process-wide, as the cloud service is; empty (the default) means no upload.
  static void SetCloudSaveHook(CloudSaveHook hook);

  static const char* PropertyName(PropertyId id);
  const std::string& EntryKey(PropertyId id) const { return keys_[static_cast<std::size_t>(id)]; }

#define PROXY_SCALAR(Type, Name, Key, Default)                   \
  const Type& Name() const { return Data().Name; }               \
  void Set##Name(Type value) {                                   \
    Data().Name = std::move(value);                              \
    Changed(PropertyId::Name, Data().Name);                      \
  }
#define PROXY_MAP(Type, Name, Key)                               \
  Type& Name() { return Data().Name; }                           \
  const Type& Name() const { return Data().Name; }               \
  /* Keeps the map object (and its listeners); its Init rewrites the entry. */ \
  void Set##Name(const Type& value) { Data().Name.ReplaceAll(value); }
  RECORD_PROXY_FIELDS(PROXY_SCALAR, PROXY_MAP)
#undef PROXY_SCALAR
#undef PROXY_MAP

 protected:
  void LoadProperties() override;

 private:
  void AddEnumerableListener();
  void WriteAll();
  void HandToCloud(bool isForce);

  template <class V>
  void Changed(PropertyId id, const V& value) {
    auto index = static_cast<std::size_t>(id);
    // Cleared first: a write that throws leaves the entry behind the record.
    written_.reset(index);
    written_.set(index, WriteThrough(keys_[index], value));
    RaisePropertyChanged(PropertyName(id), PropertyValue::Of(value));
  }

  std::array<std::string, PropertyCount> keys_;
  // Properties whose current value was handed to the store by their last change, so the store
  // holds it (committed or pending); a full save skips them. Nothing else sets a bit: a new
  // record, a load and a change made while loading leave the property to the next full save.
  std::bitset<PropertyCount> written_;
  int scopeDepth_ = 0;
  bool heldPersist_ = false;
  bool heldForce_ = false;
};
