/*
 * Tests how the asset store loads, shares, caches and drops assets, using files in a content
 * folder and Probe, a fake kind whose loads are counted. Load returns a handle that stands for a
 * claim; a later frame delivers the result to the waiting callbacks, and the asset stays cached
 * while a claim on it lives. The cases then take away a handle, an object, a scene or the whole
 * engine at different moments and check what is still delivered or kept. Under the default
 * delivery one Frames(1) completes a pending load, which is why most cases step a single frame
 * before they look. The last part covers the kinds built on the store: images, atlases and
 * templates.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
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
#include "Core/SceneManager.h"
#include "Core/Script.h"

using Engine::AssetHandle;
using Engine::AssetStore;
using Engine::TextAsset;
using EngineTests::kPng;

namespace {

// A kind whose loads are counted, to see which requests share a load.
struct Probe {
  // Where it was loaded from, so the journal can show which asset a completion was given.
  std::string address;
};
// Atomic because loaders run on workers, away from the thread that reads the count.
std::atomic<int> probeLoads{0};


class AssetStoreTest : public EngineTests::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    // The counter is global, so without this a case would start from the loads of the one before
    // it in the same process.
    probeLoads = 0;
    AssetStore::RegisterLoader<Probe>({[](const std::string& address) -> std::shared_ptr<const Probe> {
      ++probeLoads;
      // Null is how a loader reports failure. Searching backwards from position 0 matches only at
      // the start, so "bad-coin" fails and "coin" loads.
      if (address.rfind("bad", 0) == 0) return nullptr;
      return std::make_shared<const Probe>(Probe{address});
    }});
  }

  // Loads a probe, noting "<label>:<address or null>" when it completes. The fixture keeps a
  // copy of every handle (a claim dies with its last handle) until the case ends.
  AssetHandle<Probe> Request(const std::string& address, const std::string& label) {
    // The label is captured by value because the completion can run in a later frame, after this
    // call's arguments are gone.
    auto handle = AssetStore::Load<Probe>(address, [this, label](std::shared_ptr<const Probe> p) {
      journal_.push_back(label + ":" + (p ? p->address : "null"));
    });
    // A copy shares the claim instead of adding one, so Release() on the returned handle still
    // ends it although kept_ holds the other copy.
    kept_.push_back(handle);
    return handle;
  }

  // Completions in the order they ran; the cases read delivery order from it.
  std::vector<std::string> journal_;
  std::vector<AssetHandle<Probe>> kept_;
};

}  // namespace

TEST_F(AssetStoreTest, ALoadCompletesInTheNextFrameAndCachedOnesAtOnce) {
  Write("notes/hello.txt", "hello");
  std::shared_ptr<const TextAsset> got;
  auto first = AssetStore::Load<TextAsset>("notes/hello.txt", [&](std::shared_ptr<const TextAsset> t) { got = t; });
  // Nothing is delivered before Load returns for an asset that is not cached, however quickly the
  // file could be read.
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(first.IsDone());
  EXPECT_EQ(first.Asset(), nullptr);

  Frames(1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->text, "hello");
  EXPECT_TRUE(first.IsDone());
  EXPECT_EQ(first.Asset(), got);

  // The handle in first still claims the asset, so it is cached and the second callback runs
  // inside Load, with the very same object.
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
  // Loads are counted by address, not by request: three requests, two loads.
  EXPECT_EQ(AssetStore::LoadingCount(), 2u);
  Frames(1);
  EXPECT_EQ(probeLoads, 2);
  // Both waiters for coin are called, in the order they asked, before the one for gem, whose load
  // began later.
  EXPECT_EQ(journal_, (std::vector<std::string>{"first:coin", "second:coin", "other:gem"}));

  // A completion that asks for more: the cached one at once, a new one a frame later.
  Request("coin", "cached");
  // Since coin is cached, this completion runs inside Load and calls Load again from there, which
  // the store has to allow. The new address, ruby, is not cached, so the journal still ends with
  // "cached:coin" until the next frame.
  auto chain = AssetStore::Load<Probe>("coin", [&](std::shared_ptr<const Probe>) { Request("ruby", "chained"); });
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
  // IsDone() means that the load has ended, not that it succeeded; only Asset() tells the two
  // apart.
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(a.Asset(), nullptr);
  // One warning for the one failed load, although two requests waited on it.
  EXPECT_EQ(Count(Engine::LogType::Warning), 1);
  // The fixture still holds both handles here, so the entry is missing because failures are not
  // stored, not because the claims went away.
  EXPECT_EQ(AssetStore::CachedCount(), 0u);

  Request("bad-coin", "again");
  EXPECT_EQ(journal_.size(), 2u) << "a failure is not cached: the retry waits for a new load";
  Frames(1);
  // One load shared by a and b, and one for the retry.
  EXPECT_EQ(probeLoads, 2);
}

TEST_F(AssetStoreTest, AddressesAndFilesThatCannotLoadGiveNull) {
  Write("broken.png", "not a picture");
  Write("atlas/outside.json", R"({"image": "../../secret.txt", "regions": {}})");
  struct Case {
    const char* address;
    bool image;  // else text
  };
  // The first two addresses lead out of the content folder, one by climbing and one by an absolute
  // path. The others stay inside it but name a missing file or one that is no picture.
  const Case cases[] = {{"../secret.txt", false}, {"/etc/hostname", false}, {"missing.txt", false},
                        {"broken.png", true},     {"missing.png", true}};
  int nulls = 0, calls = 0;
  // The handles are kept to the end of the test: one that died with its turn of the loop would
  // take its claim along, its callback would be skipped and calls would fall short of 6.
  std::vector<AssetHandle<Engine::ImageData>> images;
  std::vector<AssetHandle<TextAsset>> texts;
  for (const Case& c : cases) {
    // Shared pointers to const ImageData and to const TextAsset both convert to shared_ptr<const
    // void>, so one lambda can count for both kinds.
    auto count = [&](const std::shared_ptr<const void>& asset) { ++calls, nulls += asset ? 0 : 1; };
    if (c.image) {
      images.push_back(AssetStore::Load<Engine::ImageData>(c.address, count));
    } else {
      texts.push_back(AssetStore::Load<TextAsset>(c.address, count));
    }
  }
  // The atlas file itself is inside the folder; its image is not. Taken from "atlas/", the first
  // ".." reaches the content folder and the second leaves it.
  auto atlas = AssetStore::Load<Engine::AtlasData>("atlas/outside.json", [&](std::shared_ptr<const Engine::AtlasData> a) {
    ++calls, nulls += a ? 0 : 1;
  });
  Frames(1);
  // Five requests from the table and one for the atlas.
  EXPECT_EQ(calls, 6);
  EXPECT_EQ(nulls, 6);
}

TEST_F(AssetStoreTest, TheAssetIsDroppedWhenItsLastClaimIsReleased) {
  // Two requests make two claims on one asset, while copyOfA below shares the claim of a.
  auto a = Request("coin", "a");
  auto b = Request("coin", "b");
  Frames(1);
  auto copyOfA = a;
  copyOfA.Release();
  a.Release();  // the same claim: nothing more
  EXPECT_NE(AssetStore::Find<Probe>("coin"), nullptr);
  // A released handle stops giving the asset even while another claim keeps it cached.
  EXPECT_EQ(a.Asset(), nullptr);
  EXPECT_NE(b.Asset(), nullptr);

  b.Release();
  EXPECT_EQ(AssetStore::Find<Probe>("coin"), nullptr);
  EXPECT_EQ(AssetStore::CachedCount(), 0u);
  Request("coin", "reloaded");
  Frames(1);
  // The asset went with its last claim, so asking for the same address again runs the loader a
  // second time.
  EXPECT_EQ(probeLoads, 2);
}

TEST_F(AssetStoreTest, AClaimReleasedDuringItsLoadIsNotCalledBack) {
  auto gone = Request("coin", "gone");
  Request("coin", "kept");
  // The load of coin goes on for the other request and only this callback is skipped; gem, below,
  // loses its sole claim, so its result is thrown away.
  gone.Release();
  auto alone = Request("gem", "alone");
  alone.Release();
  Frames(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"kept:coin"}));
  EXPECT_NE(AssetStore::Find<Probe>("coin"), nullptr);
  EXPECT_EQ(AssetStore::Find<Probe>("gem"), nullptr) << "a load nobody claims any more is not kept";
}

namespace {

// Asks for a probe when it wakes, as a view asks for its art: keeping the handle in a field,
// or on its own behalf. Its completion writes into the component, as such code does.
class Requester : public Engine::Script<Requester> {
 public:
  // With Field the claim lives as long as the handle and its copies. With OnBehalf the component
  // is passed to Load as well, and its end gives the claim back even if a copy of the handle
  // survives.
  enum class Claim { Field, OnBehalf };
  Requester(std::string address, Claim claim, int* delivered)
      : address_(std::move(address)), claim_(claim), delivered_(delivered) {}

  AssetHandle<Probe> handle;
  std::shared_ptr<const Probe> got;

 protected:
  void Awake() override {
    // Writes through a plain this, which holds nothing alive. Run after the component was
    // destroyed, it would write into freed memory, so the store has to drop the completion by
    // then.
    auto done = [this](std::shared_ptr<const Probe> p) {
      ++*delivered_;
      got = std::move(p);
    };
    handle = claim_ == Claim::Field ? AssetStore::Load<Probe>(address_, done) : AssetStore::Load<Probe>(this, address_, done);
  }

 private:
  std::string address_;
  Claim claim_;
  // Points at a counter in the test, which can still be read once the component is gone.
  int* delivered_;
};

}  // namespace

TEST_F(AssetStoreTest, ACompletionForARequesterThatIsGoneIsDroppedAndItsClaimGivenBack) {
  struct Case {
    const char* name;
    Requester::Claim claim;
    bool copyKept;  // a copy of the handle outlives the requester
  };
  // There is no row for a field handle with a copy kept: such a copy goes on claiming the asset by
  // itself, as TheLastCopyOfAHandleGivesTheClaimBackWhenItDies checks.
  const Case cases[] = {{"handle in a field", Requester::Claim::Field, false},
                        {"on its own behalf", Requester::Claim::OnBehalf, false},
                        {"on its own behalf, a copy kept", Requester::Claim::OnBehalf, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int delivered = 0;
    // Awake has run by the time AddComponent returns, so the load is already pending and the
    // handle set when the object is destroyed, before a frame could deliver anything.
    auto* gone = Engine::GameObject::Create("gone")->AddComponent<Requester>("coin", c.claim, &delivered);
    AssetHandle<Probe> copy = c.copyKept ? gone->handle : AssetHandle<Probe>();
    Engine::Object::DestroyImmediate(gone->gameObject());
    Frames(1);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(AssetStore::Find<Probe>("coin"), nullptr);
    EXPECT_EQ(AssetStore::CachedCount(), 0u);
    EXPECT_EQ(AssetStore::LoadingCount(), 0u);
    EXPECT_EQ(copy.Asset(), nullptr);
    // A default handle has no claim and does not count as released. The kept copy does, because
    // destroying the component gave back the claim it shared.
    EXPECT_EQ(copy.IsReleased(), c.copyKept);

    // One that lives is called back and holds the asset until it goes.
    auto* alive = Engine::GameObject::Create("alive")->AddComponent<Requester>("coin", c.claim, &delivered);
    Frames(1);
    // The counter is shared with the first half, so exactly 1 also shows that the destroyed
    // requester was not called late.
    EXPECT_EQ(delivered, 1);
    EXPECT_NE(alive->got, nullptr);
    EXPECT_NE(AssetStore::Find<Probe>("coin"), nullptr);
    Engine::Object::DestroyImmediate(alive->gameObject());
    EXPECT_EQ(AssetStore::Find<Probe>("coin"), nullptr);
  }
}

TEST_F(AssetStoreTest, TheLastCopyOfAHandleGivesTheClaimBackWhenItDies) {
  {
    AssetHandle<Probe> copy;
    {
      // This handle dies at the inner brace with the load still pending; the claim goes on through
      // copy.
      auto first = AssetStore::Load<Probe>("coin");
      copy = first;
    }
    Frames(1);
    EXPECT_NE(copy.Asset(), nullptr) << "a copy still claims it";
  }
  EXPECT_EQ(AssetStore::Find<Probe>("coin"), nullptr);
  EXPECT_EQ(AssetStore::CachedCount(), 0u);

  // Dropped while loading: nothing is delivered and the load is not kept.
  int delivered = 0;
  (void)AssetStore::Load<Probe>("gem", [&](std::shared_ptr<const Probe>) { ++delivered; });
  // The handle Load returned was a temporary that died at the end of its statement, so this frame
  // finds a load without a claim.
  Frames(1);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(AssetStore::CachedCount(), 0u);
}

// A worker held back by a gate: in WhenReady mode the frames go on without it, and it is
// delivered in the first frame after it finished; NextFrame delivers it in the next frame.
TEST_F(AssetStoreTest, WhenReadyDeliversOnlyFinishedLoadsAndNeverWaitsForAWorker) {
  // A kind of its own, so the gate holds back these loads while the Probe loader runs freely.
  struct Slow {
    int value = 0;
  };
  std::promise<void> gate;
  // Shared because the loader runs twice in this test, the second time after Shutdown, and a plain
  // future can be read only once.
  std::shared_future<void> open = gate.get_future().share();
  // Opened on every way out, so the store's teardown never waits on it.
  std::unique_ptr<std::promise<void>, void (*)(std::promise<void>*)> opener(&gate, [](std::promise<void>* g) {
    // On the normal path the test has already opened the gate, so this second set_value throws
    // future_error. It must be caught here: an exception leaving the deleter would end the
    // program. After an early ASSERT return this is the call that opens the gate.
    try {
      g->set_value();
    } catch (const std::future_error&) {
    }
  });
  AssetStore::RegisterLoader<Slow>({[open](const std::string&) {
    // The wait has a limit, so a gate that stays shut cannot hold the worker for good.
    open.wait_for(std::chrono::seconds(10));
    return std::make_shared<const Slow>(Slow{7});
  }});
  auto settle = [this](const std::function<bool()>& done) {
    // Workers run in real time, not in frame time, so frames alone could be over before a worker
    // finishes. The loop gives them 500 rounds of 5 ms, at least 2.5 s, before it gives up and
    // lets the checks fail.
    for (int i = 0; i < 500 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };

  AssetStore::SetDelivery(Engine::AssetDelivery::WhenReady);
  std::shared_ptr<const Slow> slow;
  // Requested before coin on purpose: the coin arriving first shows that an unfinished load holds
  // up neither the frames nor the loads behind it.
  auto slowHandle = AssetStore::Load<Slow>("slow", [&](std::shared_ptr<const Slow> s) { slow = std::move(s); });
  Request("coin", "fast");
  settle([&] { return !journal_.empty(); });
  EXPECT_EQ(journal_, (std::vector<std::string>{"fast:coin"})) << "a load requested after a busy one";
  EXPECT_EQ(slow, nullptr);
  EXPECT_FALSE(slowHandle.IsDone());
  EXPECT_EQ(AssetStore::LoadingCount(), 1u);

  gate.set_value();
  settle([&] { return slow != nullptr; });
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->value, 7);
  EXPECT_EQ(AssetStore::LoadingCount(), 0u);

  // Shutdown brings the deterministic default back: the next frame, whatever the worker.
  Engine::Application::Shutdown();
  EXPECT_EQ(AssetStore::delivery(), Engine::AssetDelivery::NextFrame);
  std::shared_ptr<const Slow> next;
  auto nextHandle = AssetStore::Load<Slow>("slow", [&](std::shared_ptr<const Slow> s) { next = std::move(s); });
  // No settle is needed now: under NextFrame the frame itself waits for the worker, so one is
  // enough.
  Frames(1);
  EXPECT_NE(next, nullptr);
}

TEST_F(AssetStoreTest, ShutdownForgetsLoadsWithoutCallingBack) {
  Request("coin", "pending");
  Engine::Application::Shutdown();
  // A second frame gives a forgotten load the chance to turn up late.
  Frames(2);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(AssetStore::LoadingCount(), 0u);
}

TEST_F(AssetStoreTest, ShutdownDropsAPendingCompletionThatOwnsAnotherClaim) {
  // A completion that owns a claim on a cached asset (as a template's sprite loads own the
  // template): forgetting the load destroys the completion, which gives that claim back while
  // the store is being emptied.
  auto coin = AssetStore::Load<Probe>("coin");
  Frames(1);
  ASSERT_NE(AssetStore::Find<Probe>("coin"), nullptr);
  // The claim on coin moves into the shared pointer, which the completion of gem then copies. Once
  // owned is reset below, the pending completion is its only owner, so forgetting gem also drops
  // the last claim on coin.
  auto owned = std::make_shared<AssetHandle<Probe>>(std::move(coin));
  auto gem = AssetStore::Load<Probe>("gem", [owned](std::shared_ptr<const Probe>) {});
  owned.reset();
  Engine::Application::Shutdown();
  EXPECT_EQ(AssetStore::CachedCount(), 0u);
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
  // Colours come out as stored, not multiplied by alpha: with an alpha of 40 this pixel would
  // otherwise read about (2, 3, 5).
  EXPECT_EQ(image->PixelAt(2, 1), (Px{10, 20, 30, 40}));
}

TEST_F(AssetStoreTest, AtlasRegionsAreReadAndCheckedAgainstTheirImage) {
  Write("ui/four.png", kPng);
  Write("ui/main.json", R"({"image": "four.png", "regions": {
      "left": {"x": 0, "y": 0, "width": 2, "height": 2},
      "dot": {"x": 3, "y": 1, "width": 1, "height": 1, "pivot": [0, 1]}}})");
  // Here x 2 plus width 3 makes 5, past the image's 4 columns. One bad region refuses the whole
  // atlas.
  Write("ui/overhang.json", R"({"image": "four.png", "regions": {"wide": {"x": 2, "y": 0, "width": 3, "height": 1}}})");
  // A number written as a string is refused, not converted.
  Write("ui/untyped.json", R"({"image": "four.png", "regions": {"r": {"x": "0", "y": 0, "width": 1, "height": 1}}})");
  auto main = AssetStore::Load<Engine::AtlasData>("ui/main.json");
  auto overhang = AssetStore::Load<Engine::AtlasData>("ui/overhang.json");
  auto untyped = AssetStore::Load<Engine::AtlasData>("ui/untyped.json");
  Frames(1);

  auto atlas = main.Asset();
  ASSERT_NE(atlas, nullptr);
  // The image name is resolved against the folder of the atlas file, not against the content root.
  EXPECT_EQ(atlas->imagePath, "ui/four.png");
  // The image comes along with its atlas: one frame was enough for both.
  EXPECT_EQ(atlas->image->width, 4);
  const Engine::AtlasRegion* dot = atlas->Find("dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->x, 3);
  EXPECT_FLOAT_EQ(dot->pivotY, 1.0f);
  // A region without a pivot gets its middle, 0.5; where one is given, as for "dot", the order is
  // x, then y.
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
  // Leaves a mark that tells a live copy from the inert template.
  void Awake() override { awake = true; }
};

}  // namespace

TEST_F(AssetStoreTest, TemplatesAreBuiltByNameAndInstantiatedUnderAParent) {
  int builds = 0;
  Engine::Prefab::RegisterBuilder("Coin", [&](Engine::GameObject& root) {
    ++builds;
    root.AddComponent<Coin>()->value = 5;
    // A second component of the same type, with value 0. GetComponent on the copy has to find the
    // one with 5, so copying must keep the order in which they were added.
    root.AddComponent<Coin>();
  });
  auto first = AssetStore::Load<Engine::Prefab>("Coin");
  auto second = AssetStore::Load<Engine::Prefab>("Coin");
  auto missing = AssetStore::Load<Engine::Prefab>("NoSuchTemplate");
  Frames(1);
  // The two requests for the same name share one build.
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
  // The copy has woken by the time Instantiate returns, with no frame in between.
  EXPECT_TRUE(copy->GetComponent<Coin>()->awake);

  Engine::Application::Shutdown();
  EXPECT_FALSE(Engine::Prefab::HasBuilder("Coin")) << "builders go with the engine, like scenes";
}

// A screen's claims go when its scene unloads; an object kept across loads keeps its own.
TEST_F(AssetStoreTest, ASceneUnloadGivesBackItsObjectsClaimsAndKeptObjectsKeepTheirs) {
  int delivered = 0;
  Engine::SceneManager::RegisterScene("Battle", [&](Engine::Scene&) {
    Engine::GameObject* screen = Engine::GameObject::Create("screen");
    // One requester of each claim kind sits on both the screen and the hud, so both ways of
    // holding a claim meet both lifetimes.
    screen->AddComponent<Requester>("battle-art", Requester::Claim::Field, &delivered);
    screen->AddComponent<Requester>("battle-banner", Requester::Claim::OnBehalf, &delivered);
    Engine::GameObject* hud = Engine::GameObject::Create("hud");
    // Takes the hud out of the scene's lifetime, so its two claims have to outlast the change to
    // "Menu".
    Engine::Object::DontDestroyOnLoad(hud);
    hud->AddComponent<Requester>("kept-art", Requester::Claim::Field, &delivered);
    hud->AddComponent<Requester>("kept-banner", Requester::Claim::OnBehalf, &delivered);
  });
  Engine::SceneManager::RegisterScene("Menu", [](Engine::Scene&) {});
  Engine::SceneManager::LoadSceneAsync("Battle");
  Frames(2);  // built, then its loads delivered
  ASSERT_EQ(delivered, 4);
  EXPECT_EQ(AssetStore::CachedCount(), 4u);

  Engine::SceneManager::LoadSceneAsync("Menu");
  Frames(1);
  // Unloading "Battle" destroys the screen, and its two claims go with it: the cache falls from 4
  // assets to the hud's 2.
  EXPECT_EQ(AssetStore::Find<Probe>("battle-art"), nullptr);
  EXPECT_EQ(AssetStore::Find<Probe>("battle-banner"), nullptr);
  EXPECT_NE(AssetStore::Find<Probe>("kept-art"), nullptr);
  EXPECT_NE(AssetStore::Find<Probe>("kept-banner"), nullptr);
  EXPECT_EQ(AssetStore::CachedCount(), 2u);
}
