#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "../ContentFolderFixture.h"
#include "../TinyPng.h"
#include "Assets/AssetStore.h"
#include "Assets/AtlasData.h"
#include "Assets/ImageData.h"
#include "Assets/Prefab.h"
#include "Assets/TextAsset.h"
#include "Core/Application.h"
#include "Core/GameObject.h"

using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::TextAsset;
using EngineTests::kPng;

namespace {

// A kind whose loads are counted, to see which requests share a load.
struct Probe {
  std::string address;
};
std::atomic<int> probeLoads{0};


class AssetStoreTest : public EngineTests::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    probeLoads = 0;
    AssetStore::RegisterLoader<Probe>({[](const std::string& address) -> std::shared_ptr<const Probe> {
      ++probeLoads;
      if (address.rfind("bad", 0) == 0) return nullptr;
      return std::make_shared<const Probe>(Probe{address});
    }});
  }

  // Loads a probe, noting "<label>:<address or null>" when it completes.
  AssetHandle<Probe> Request(const std::string& address, const std::string& label) {
    return AssetStore::Load<Probe>(address, [this, label](std::shared_ptr<const Probe> p) {
      journal_.push_back(label + ":" + (p ? p->address : "null"));
    });
  }

  std::vector<std::string> journal_;
};

}  // namespace

TEST_F(AssetStoreTest, ALoadCompletesInTheNextFrameAndCachedOnesAtOnce) {
  Write("notes/hello.txt", "hello");
  std::shared_ptr<const TextAsset> got;
  auto first = AssetStore::Load<TextAsset>("notes/hello.txt", [&](std::shared_ptr<const TextAsset> t) { got = t; });
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(first.IsDone());
  EXPECT_EQ(first.Asset(), nullptr);

  Frames(1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->text, "hello");
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(first.Asset(), got);

  bool calledBeforeReturn = false;
  auto second = AssetStore::Load<TextAsset>("notes/hello.txt", [&](std::shared_ptr<const TextAsset> t) {
    calledBeforeReturn = t == got;
  });
  EXPECT_TRUE(calledBeforeReturn);
  EXPECT_TRUE(second.IsDone());
}

TEST_F(AssetStoreTest, RequestsWhileLoadingJoinOneLoadInRequestOrder) {
  Request("coin", "first");
  Request("coin", "second");
  Request("gem", "other");
  EXPECT_EQ(AssetStore::LoadingCount(), 2u);
  Frames(1);
  EXPECT_EQ(probeLoads, 2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"first:coin", "second:coin", "other:gem"}));

  // A completion that asks for more: the cached one at once, a new one a frame later.
  Request("coin", "cached");
  AssetStore::Load<Probe>("coin", [&](std::shared_ptr<const Probe>) { Request("ruby", "chained"); });
  EXPECT_EQ(journal_.back(), "cached:coin");
  Frames(1);
  EXPECT_EQ(journal_.back(), "chained:ruby");
  EXPECT_EQ(probeLoads, 3);
}

TEST_F(AssetStoreTest, AFailureGivesEveryWaiterNullAndIsNotCached) {
  auto a = Request("bad-coin", "a");
  Request("bad-coin", "b");
  Frames(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:null", "b:null"}));
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(a.Asset(), nullptr);
  EXPECT_EQ(Count(Engine::LogType::Warning), 1);
  EXPECT_EQ(AssetStore::CachedCount(), 0u);

  Request("bad-coin", "again");
  EXPECT_EQ(journal_.size(), 2u) << "a failure is not cached: the retry waits for a new load";
  Frames(1);
  EXPECT_EQ(probeLoads, 2);
}

TEST_F(AssetStoreTest, AddressesAndFilesThatCannotLoadGiveNull) {
  Write("broken.png", "not a picture");
  Write("atlas/outside.json", R"({"image": "../../secret.txt", "regions": {}})");
  struct Case {
    const char* address;
    bool image;  // else text
  };
  const Case cases[] = {{"../secret.txt", false}, {"/etc/hostname", false}, {"missing.txt", false},
                        {"broken.png", true},     {"missing.png", true}};
  int nulls = 0, calls = 0;
  for (const Case& c : cases) {
    auto count = [&](const std::shared_ptr<const void>& asset) { ++calls, nulls += asset ? 0 : 1; };
    if (c.image) {
      AssetStore::Load<Engine::ImageData>(c.address, count);
    } else {
      AssetStore::Load<TextAsset>(c.address, count);
    }
  }
  AssetStore::Load<Engine::AtlasData>("atlas/outside.json", [&](std::shared_ptr<const Engine::AtlasData> a) {
    ++calls, nulls += a ? 0 : 1;
  });
  Frames(1);
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(nulls, 6);
}

TEST_F(AssetStoreTest, TheAssetIsDroppedWhenItsLastClaimIsReleased) {
  auto a = Request("coin", "a");
  auto b = Request("coin", "b");
  Frames(1);
  auto copyOfA = a;
  copyOfA.Release();
  a.Release();  // the same claim: nothing more
  EXPECT_NE(AssetStore::Find<Probe>("coin"), nullptr);
  EXPECT_EQ(a.Asset(), nullptr);
  EXPECT_NE(b.Asset(), nullptr);

  b.Release();
  EXPECT_EQ(AssetStore::Find<Probe>("coin"), nullptr);
  EXPECT_EQ(AssetStore::CachedCount(), 0u);
  Request("coin", "reloaded");
  Frames(1);
  EXPECT_EQ(probeLoads, 2);
}

TEST_F(AssetStoreTest, AClaimReleasedDuringItsLoadIsNotCalledBack) {
  auto gone = Request("coin", "gone");
  Request("coin", "kept");
  gone.Release();
  auto alone = Request("gem", "alone");
  alone.Release();
  Frames(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"kept:coin"}));
  EXPECT_NE(AssetStore::Find<Probe>("coin"), nullptr);
  EXPECT_EQ(AssetStore::Find<Probe>("gem"), nullptr) << "a load nobody claims any more is not kept";
}

TEST_F(AssetStoreTest, ShutdownForgetsLoadsWithoutCallingBack) {
  Request("coin", "pending");
  Engine::Application::Shutdown();
  Frames(2);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(AssetStore::LoadingCount(), 0u);
}

TEST_F(AssetStoreTest, ImagesDecodeToRgbaRowsFromTheTop) {
  Write("pics/four.png", kPng);
  auto handle = AssetStore::Load<Engine::ImageData>("pics/four.png");
  Frames(1);
  auto image = handle.Asset();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 2);
  using Px = std::array<std::uint8_t, 4>;
  EXPECT_EQ(image->PixelAt(0, 0), (Px{255, 0, 0, 255}));
  EXPECT_EQ(image->PixelAt(2, 0), (Px{0, 0, 255, 255}));
  EXPECT_EQ(image->PixelAt(1, 1), (Px{0, 0, 0, 0}));
  EXPECT_EQ(image->PixelAt(2, 1), (Px{10, 20, 30, 40}));
}

TEST_F(AssetStoreTest, AtlasRegionsAreReadAndCheckedAgainstTheirImage) {
  Write("ui/four.png", kPng);
  Write("ui/main.json", R"({"image": "four.png", "regions": {
      "left": {"x": 0, "y": 0, "width": 2, "height": 2},
      "dot": {"x": 3, "y": 1, "width": 1, "height": 1, "pivot": [0, 1]}}})");
  Write("ui/overhang.json", R"({"image": "four.png", "regions": {"wide": {"x": 2, "y": 0, "width": 3, "height": 1}}})");
  Write("ui/untyped.json", R"({"image": "four.png", "regions": {"r": {"x": "0", "y": 0, "width": 1, "height": 1}}})");
  auto main = AssetStore::Load<Engine::AtlasData>("ui/main.json");
  auto overhang = AssetStore::Load<Engine::AtlasData>("ui/overhang.json");
  auto untyped = AssetStore::Load<Engine::AtlasData>("ui/untyped.json");
  Frames(1);

  auto atlas = main.Asset();
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->imagePath, "ui/four.png");
  EXPECT_EQ(atlas->image->width, 4);
  const Engine::AtlasRegion* dot = atlas->Find("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->x, 3);
  EXPECT_FLOAT_EQ(dot->pivotY, 1.0f);
  EXPECT_FLOAT_EQ(atlas->Find("left")->pivotX, 0.5f);
  EXPECT_EQ(atlas->Find("none"), nullptr);

  EXPECT_TRUE(overhang.IsDone());
  EXPECT_EQ(overhang.Asset(), nullptr);
  EXPECT_EQ(untyped.Asset(), nullptr);
}

namespace {

class Coin : public Engine::Script<Coin> {
 public:
  int value = 0;
  bool awake = false;

 protected:
  void Awake() override { awake = true; }
};

}  // namespace

TEST_F(AssetStoreTest, TemplatesAreBuiltByNameAndInstantiatedUnderAParent) {
  int builds = 0;
  Engine::Prefab::RegisterBuilder("Coin", [&](Engine::GameObject& root) {
    ++builds;
    root.AddComponent<Coin>()->value = 5;
    root.AddComponent<Coin>();
  });
  auto first = AssetStore::Load<Engine::Prefab>("Coin");
  auto second = AssetStore::Load<Engine::Prefab>("Coin");
  auto missing = AssetStore::Load<Engine::Prefab>("NoSuchTemplate");
  Frames(1);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(missing.Asset(), nullptr);
  auto prefab = first.Asset();
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(second.Asset(), prefab);
  EXPECT_FALSE(prefab->root().GetComponent<Coin>()->awake) << "the template itself stays inert";

  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  Engine::GameObject* copy = prefab->Instantiate(parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->GetComponent<Coin>()->value, 5);
  EXPECT_TRUE(copy->GetComponent<Coin>()->awake);

  Engine::Application::Shutdown();
  EXPECT_FALSE(Engine::Prefab::HasBuilder("Coin")) << "builders go with the engine, like scenes";
}
