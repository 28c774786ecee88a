/*
 * Loads a named layout with what it names, then builds GameObject trees from it. Load starts a
 * LoadState that requests the layout, follows its dependencies and assets, counts the open
 * requests and checks the whole when the count reaches zero; LoadNow gathers only the layouts,
 * before it returns. Instantiate and MakePrefab each run a fresh LayoutBuild, which sets plain
 * properties as nodes are made and references once all nodes exist. Builds look for assets in the
 * template's claims, then in the store, and ask for missing ones through late claims that the
 * template holds. A failed load or build is logged and gives null.
 */
#include "Layout/LayoutTemplate.h"

#include <set>

#include "Animation/SkeletonData.h"
#include "Assets/AssetStore.h"
#include "Assets/AtlasData.h"
#include "Assets/Prefab.h"
#include "Audio/AudioClip.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/RectTransform.h"
#include "Render/Screen.h"
#include "Render/SpriteAtlas.h"
#include "Render/TextureAsset.h"
#include "Runtime/Log.h"
#include "UI/Graphic.h"

namespace Engine {

namespace {

void LogFailure(const std::string& line) { Debug::Log(line, LogType::Error); }

// Follows one child name per step. For "Card/Title" the first slash is at 4, so "Card" is looked
// up, start becomes 5 and "Title" ends the walk. An empty path gives the root itself, and a
// missing child ends the loop with null.
GameObject* WalkPath(GameObject* root, const std::string& path) {
  GameObject* at = root;
  std::size_t start = 0;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/', start);
    at = at->FindChild(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

std::string MissingSprite(const Layout& layout, const SpriteUse& s) {
  return LayoutError::Format(layout.file(), s.nodePath, s.property,
                             "the atlas '" + s.atlas + "' has no sprite '" + s.sprite + "'");
}

}  // namespace

// ---- building an instance ----

class LayoutBuild final : public LayoutBinder {
 public:
  explicit LayoutBuild(const LayoutTemplate& t) : t_(t) {}

  // Builds into `root` (made by the caller, inactive or detached); false when a property failed.
  bool Build(GameObject& root, bool& rootActive) {
    rootActive_ = &rootActive;
    BuildNode(t_.layout().root(), root, &root, true);
    // The references once every node exists, in the order they were met.
    for (const Pending& p : pending_) {
      if (!problem_.empty()) break;
      // Node resolves paths from scope_, so each reference must get back the root of the layout it
      // was written in before it is applied.
      scope_ = p.scope;
      p.property->apply(*p.component, *this);
    }
    return problem_.empty();
  }
  const std::string& problem() const { return problem_; }

  GameObject* Node(const std::string& path) const override { return WalkPath(scope_, path); }
  void Fail(const std::string& problem) override {
    // Keeps the first problem only. The file named is the template's own layout, even when the
    // node came from an instanced one.
    if (problem_.empty()) problem_ = t_.layout().file() + ": " + problem;
  }

  std::shared_ptr<const Sprite> FindSprite(const std::string& atlas, const std::string& name) override {
    // The claim can be absent, or there but not loaded yet; both cases fall through to whatever
    // the store has cached.
    auto it = t_.claims().atlases_.find(atlas);
    std::shared_ptr<const SpriteAtlas> a = it != t_.claims().atlases_.end() ? it->second.Asset() : nullptr;
    if (!a) a = AssetStore::Find<SpriteAtlas>(atlas);
    return a ? a->GetSprite(name) : nullptr;
  }

  void SetSprite(Component& target, const std::string& atlas, const std::string& name,
                 std::function<void(Component&, std::shared_ptr<const Sprite>)> set) override {
    if (auto sprite = FindSprite(atlas, name)) {
      set(target, std::move(sprite));
      return;
    }
    // A graphic waiting for its sprite stays hidden rather than drawing a white block, and stays
    // hidden when the sprite does not come (as without a renderer, where none comes).
    auto* graphic = dynamic_cast<Graphic*>(&target);
    // Remembers whether the graphic was on, so that one the layout itself disabled is not switched
    // on when its sprite comes.
    const bool hide = graphic && graphic->enabled();
    if (hide) graphic->SetEnabled(false);
    if (!Screen::renderer()) return;
    // The component may be destroyed before the atlas arrives, so the callback holds a Ref and
    // gives up when it yields null.
    Ref<Component> ref(&target);
    std::string file = t_.layout().file();
    // The template keeps the claim until the atlas comes, even when its caller let it go.
    auto keep = t_.claims().shared_from_this();
    t_.claims().lateClaims_.push_back(AssetStore::Load<SpriteAtlas>(
        atlas, [ref, hide, name, atlas, file, keep, set = std::move(set)](std::shared_ptr<const SpriteAtlas> a) {
          Component* live = ref.Get();
          if (!live) return;
          auto sprite = a ? a->GetSprite(name) : nullptr;
          if (!sprite) {
            LogFailure(file + ": the atlas '" + atlas + "' has no sprite '" + name + "'");
            return;
          }
          set(*live, std::move(sprite));
          if (hide) live->SetEnabled(true);
        }));
  }

  std::shared_ptr<const void> FindAsset(AssetKind kind, const std::string& address) override {
    switch (kind) {
      case AssetKind::Texture: return Cached<TextureAsset>(t_.claims().textures_, address);
      case AssetKind::Skeleton: return Cached<SkeletonData>(t_.claims().skeletons_, address);
      case AssetKind::Clip: return Cached<AudioClip>(t_.claims().clips_, address);
      // Here the address is a layout's name, looked up among the layouts this template holds and
      // not in the store.
      case AssetKind::Layout: return t_.FindLayout(address) ? LayoutOf(address) : nullptr;
      case AssetKind::Atlas: return AssetStore::Find<SpriteAtlas>(address);
    }
    return nullptr;
  }

  void SetAsset(Component& target, AssetKind kind, const std::string& address,
                std::function<void(Component&, std::shared_ptr<const void>)> set) override {
    if (auto asset = FindAsset(kind, address)) {
      set(target, std::move(asset));
      return;
    }
    Ref<Component> ref(&target);
    // An asset that comes as null leaves the target as it was. The captured template keeps the
    // claim alive until the answer is in.
    auto deliver = [ref, keep = t_.claims().shared_from_this(), set = std::move(set)](std::shared_ptr<const void> a) {
      if (Component* live = ref.Get(); live && a) set(*live, std::move(a));
    };
    switch (kind) {
      case AssetKind::Texture:
        if (Screen::renderer()) t_.claims().lateTextures_.push_back(AssetStore::Load<TextureAsset>(address, deliver));
        break;
      case AssetKind::Skeleton:
        t_.claims().lateSkeletons_.push_back(AssetStore::Load<SkeletonData>(address, deliver));
        break;
      case AssetKind::Clip:
        t_.claims().lateClips_.push_back(AssetStore::Load<AudioClip>(address, deliver));
        break;
      case AssetKind::Layout:
      case AssetKind::Atlas:
        break;
    }
  }

 private:
  // Points into the parsed layouts, which the template keeps and nobody changes, so the property
  // pointers hold for the whole build.
  struct Pending {
    Component* component;
    const Layout::Property* property;
    GameObject* scope;
  };

  template <class A>
  static std::shared_ptr<const void> Cached(const std::map<std::string, AssetHandle<A>>& claims, const std::string& address) {
    auto it = claims.find(address);
    std::shared_ptr<const A> a = it != claims.end() ? it->second.Asset() : nullptr;
    if (!a) a = AssetStore::Find<A>(address);
    return a;
  }

  // A template for a field naming a layout: the nested layout shares this template's parts.
  std::shared_ptr<const void> LayoutOf(const std::string& name) {
    auto nested = std::make_shared<LayoutTemplate>();
    nested->name_ = name;
    // Copies the map but shares the parsed layouts in it. The owner_ link keeps the template that
    // holds the asset claims alive as long as the nested one.
    nested->layouts_ = t_.layouts_;
    nested->owner_ = t_.claims().shared_from_this();
    return nested;
  }

  void BuildNode(const Layout::Node& node, GameObject& go, GameObject* scope, bool isRoot) {
    if (!node.layout.empty()) {
      const Layout* nested = t_.FindLayout(node.layout);
      if (!nested) {
        Fail("no layout is named '" + node.layout + "'");
        return;
      }
      // The instanced root is built into this same object, which also becomes the scope for its
      // references: "Title" written inside ShopCell is searched below this cell. The node's own
      // settings come next and keep the outer scope, since their paths were written in the outer
      // layout.
      BuildNode(nested->root(), go, &go, isRoot);
      // Needed when the instanced root itself instances a layout: that inner pass has just given
      // the object its own name, while outer paths look for this one.
      go.SetName(node.name);
      Apply(node.settings, go, scope, isRoot, true);
    } else {
      Apply(node.settings, go, scope, isRoot, false);
    }
    for (const auto& child : node.children) {
      GameObject* c = GameObject::Create(child.name, &go);
      BuildNode(child, *c, scope, false);
    }
    // Overrides come last, when the instanced nodes and the added children all exist, so a path
    // can reach any of them and the override's value replaces the earlier one.
    for (const auto& [path, settings] : node.overrides) {
      GameObject* inner = WalkPath(&go, path);
      if (!inner) {
        Fail("the override '" + path + "' resolves to nothing");
        continue;
      }
      Apply(settings, *inner, scope, false, true);
    }
  }

  void Apply(const Layout::NodeSettings& s, GameObject& go, GameObject* scope, bool isRoot, bool merge) {
    if (s.active) {
      // The root's flag is only noted for the caller, who applies it after the build. When the
      // root instances a layout, the inner flag is noted first and the outer one, if given,
      // replaces it.
      if (isRoot) {
        *rootActive_ = *s.active;
      } else {
        go.SetActive(*s.active);
      }
    }
    // Settings are set as the node is made, before its children, as a builder sets them.
    scope_ = scope;
    // When merging, a RectTransform already there is kept, so the fields an override does not list
    // keep their values.
    if (s.rect && !(merge && dynamic_cast<RectTransform*>(go.transform()))) go.AddComponent<RectTransform>();
    for (const auto& prop : s.transform) prop.apply(*go.transform(), *this);
    for (const auto& entry : s.components) {
      // An override changes the component that is already there and adds one only when none is
      // found. Without merging, every entry adds a component.
      Component* c = merge ? entry.type->find(go) : nullptr;
      if (!c) c = entry.type->add(go);
      // Must come before the properties: SetSprite reads the enabled flag to decide whether to
      // hide the graphic while it waits.
      if (entry.enabled) c->SetEnabled(*entry.enabled);
      for (const auto& prop : entry.properties) {
        // The node a reference names may not be made yet, so it waits until the tree is complete.
        // The list keeps the order met, so an override's reference is applied after the one it
        // replaces.
        if (prop.field->reference) {
          pending_.push_back({c, &prop, scope});
        } else {
          prop.apply(*c, *this);
        }
      }
    }
  }

  const LayoutTemplate& t_;
  std::vector<Pending> pending_;
  GameObject* scope_ = nullptr;
  bool* rootActive_ = nullptr;
  std::string problem_;
};

// ---- the template ----

LayoutTemplate::LayoutTemplate() = default;

// Gives back the claims made while loading and the late ones added by builds. This runs when the
// last owner lets go, which may be a nested template or a late delivery still under way.
LayoutTemplate::~LayoutTemplate() {
  for (auto& h : layoutClaims_) h.Release();
  for (auto& [a, h] : atlases_) h.Release();
  for (auto& [a, h] : atlasData_) h.Release();
  for (auto& [a, h] : textures_) h.Release();
  for (auto& [a, h] : skeletons_) h.Release();
  for (auto& [a, h] : clips_) h.Release();
  for (auto& h : lateClaims_) h.Release();
  for (auto& h : lateTextures_) h.Release();
  for (auto& h : lateSkeletons_) h.Release();
  for (auto& h : lateClips_) h.Release();
}

const Layout* LayoutTemplate::FindLayout(const std::string& name) const {
  auto it = layouts_.find(name);
  return it == layouts_.end() ? nullptr : it->second.get();
}

GameObject* LayoutTemplate::Instantiate(GameObject* parent) const {
  const Layout& layout = this->layout();
  GameObject* root = GameObject::Create(layout.root().name, parent);
  // Kept inactive while it is built, so the tree is switched on once, with its properties and
  // references set. A failed build is destroyed without having been active.
  root->SetActive(false);
  bool active = true;
  LayoutBuild build(*this);
  if (!build.Build(*root, active)) {
    LogFailure(build.problem());
    Object::Destroy(root);
    return nullptr;
  }
  root->SetActive(active);
  return root;
}

std::shared_ptr<const Prefab> LayoutTemplate::MakePrefab() const {
  auto root = GameObject::CreateDetached(layout().root().name);
  bool active = true;
  LayoutBuild build(*this);
  if (!build.Build(*root, active)) {
    LogFailure(build.problem());
    return nullptr;
  }
  root->SetActive(active);
  // The prefab is handed the template as well as the tree, because the template holds the claims
  // on the assets the tree uses.
  return std::make_shared<const Prefab>(std::move(root), shared_from_this());
}

// ---- loading ----

struct LayoutHandle::LoadState : std::enable_shared_from_this<LayoutHandle::LoadState> {
  std::shared_ptr<LayoutTemplate> target = std::make_shared<LayoutTemplate>();
  LayoutTemplate::Completion done;
  // Open requests, plus one that Load holds while it starts them.
  int pending = 0;
  bool finished = false;
  bool released = false;
  std::set<std::string> requested;

  void RequestLayout(const std::string& name) {
    // Each layout is requested once, under a key such as "layout:ShopCell", so layouts that name
    // each other do not loop.
    if (!requested.insert("layout:" + name).second) return;
    ++pending;
    auto self = shared_from_this();
    target->layoutClaims_.push_back(AssetStore::Load<Layout>(Layout::Address(name), [self, name](std::shared_ptr<const Layout> l) {
      // Answers can still come after a failure or a Release; they must not touch the target then.
      if (self->finished || !self->target) return;
      if (!l) return self->Finish(ReasonOf(name));
      self->target->layouts_[name] = l;
      // Everything this layout names is requested before its own Settle, or the count could reach
      // zero too early. With one dependency and answers that come later: Load leaves 1 open, this
      // answer raises it to 2 and settles to 1, and the dependency's answer brings it to 0.
      for (const auto& dependency : l->Dependencies()) self->RequestLayout(dependency);
      for (const auto& s : l->uses().sprites) self->RequestAtlas(s.atlas, LayoutError::Format(l->file(), s.nodePath, s.property, ""));
      for (const auto& a : l->uses().assets) self->RequestAsset(a, LayoutError::Format(l->file(), a.nodePath, a.property, ""));
      self->Settle();
    }));
  }

  // `where` is the first use's place ("file: node 'path', property: "), for the failure line.
  template <class A>
  void Request(std::map<std::string, AssetHandle<A>>& into, const std::string& address, const char* what,
               const std::string& where) {
    // The kind is part of the key, so one address asked for as two kinds counts as two requests.
    // Later uses of the same asset add nothing, and a failure names the first place only.
    if (!requested.insert(std::string(what) + ":" + address).second) return;
    // Counted before the load starts, since the answer may come inside the Load call.
    ++pending;
    auto self = shared_from_this();
    into[address] = AssetStore::Load<A>(address, [self, address, what, where](std::shared_ptr<const A> a) {
      if (self->finished || !self->target) return;
      if (!a) return self->Finish(where + "the " + what + " '" + address + "' cannot be loaded");
      self->Settle();
    });
  }

  void RequestAtlas(const std::string& address, const std::string& where) {
    // Without a renderer only the atlas data is loaded, which is enough for Check to look up
    // sprite names.
    if (Screen::renderer()) {
      Request(target->atlases_, address, "atlas", where);
    } else {
      Request(target->atlasData_, address, "atlas", where);
    }
  }

  void RequestAsset(const AssetUse& a, const std::string& where) {
    switch (a.kind) {
      case AssetKind::Texture:
        if (Screen::renderer()) Request(target->textures_, a.address, "texture", where);
        break;
      case AssetKind::Skeleton: Request(target->skeletons_, a.address, "skeleton", where); break;
      case AssetKind::Clip: Request(target->clips_, a.address, "clip", where); break;
      case AssetKind::Atlas: RequestAtlas(a.address, where); break;
      case AssetKind::Layout: break;  // with the layouts
    }
  }

  // The store gives a failed load as null; the layout's own fault is read again for the line
  // (a failure path only).
  static std::string ReasonOf(const std::string& name) {
    try {
      Layout::Read(Layout::Address(name));
    } catch (const std::exception& e) {
      // Reading the layout again throws with the exact fault. If this second read succeeds, the
      // general line below is used.
      return e.what();
    }
    return Layout::Address(name) + ": the layout cannot be loaded";
  }

  void Settle() {
    if (--pending > 0 || finished || !target) return;
    Finish(Check());
  }

  // The faults only a loaded whole can show: references into instanced layouts, sprites.
  std::string Check() const {
    auto find = [this](const std::string& n) { return target->FindLayout(n); };
    for (const auto& [name, layout] : target->layouts_) {
      auto errors = layout->CheckReferences(find);
      if (!errors.empty()) return errors.front().what();
      for (const auto& s : layout->uses().sprites) {
        bool found = false;
        // An atlas is in one of the two maps, depending on whether there was a renderer when it
        // was requested, so both are tried.
        if (auto it = target->atlases_.find(s.atlas); it != target->atlases_.end() && it->second.Asset()) {
          found = it->second.Asset()->GetSprite(s.sprite) != nullptr;
        } else if (auto d = target->atlasData_.find(s.atlas); d != target->atlasData_.end() && d->second.Asset()) {
          found = d->second.Asset()->Find(s.sprite) != nullptr;
        }
        if (!found) return MissingSprite(*layout, s);
      }
    }
    return {};
  }

  void Finish(const std::string& problem) {
    if (finished) return;
    finished = true;
    std::shared_ptr<const LayoutTemplate> result;
    if (problem.empty()) {
      result = target;
    } else {
      LogFailure(problem);
      target.reset();  // its claims go back now
    }
    if (!released && done) {
      // Moved out first, so the callback runs once and may itself call Release, which clears done,
      // without destroying the function being run. The local result keeps the template alive
      // during the call.
      auto call = std::move(done);
      call(result);
    }
  }
};

// True after a failed load too; Template then gives null.
bool LayoutHandle::IsDone() const { return state_ && state_->finished; }

std::shared_ptr<const LayoutTemplate> LayoutHandle::Template() const {
  return state_ && state_->finished && !state_->released ? state_->target : nullptr;
}

void LayoutHandle::Release() {
  if (!state_ || state_->released) return;
  state_->released = true;
  state_->done = nullptr;
  // Requests still open keep the state alive through their callbacks, which see the null target
  // and do nothing. The template itself lives on if the caller kept a pointer to it.
  state_->target.reset();
}

LayoutHandle LayoutTemplate::Load(const std::string& name, Completion done) {
  auto state = std::make_shared<LayoutHandle::LoadState>();
  state->target->name_ = name;
  state->done = std::move(done);
  ++state->pending;  // the requests below may complete at once; the last Settle finishes
  state->RequestLayout(name);
  state->Settle();
  return LayoutHandle(state);
}

// Gathers the layouts and checks their references, but requests no assets and does not check
// sprite names. A build from this template uses what the store has cached and asks for the rest
// late.
std::shared_ptr<const LayoutTemplate> LayoutTemplate::LoadNow(const std::string& name) {
  auto t = std::make_shared<LayoutTemplate>();
  t->name_ = name;
  std::vector<std::string> queue{name};
  try {
    while (!queue.empty()) {
      const std::string next = queue.back();
      queue.pop_back();
      // A name can be queued several times, by several layouts or by a cycle; skipping those
      // already held is what ends the loop.
      if (t->layouts_.count(next)) continue;
      auto layout = AssetStore::Find<Layout>(Layout::Address(next));
      // Read throws on a bad layout, and the catch below turns that into a log line and null.
      if (!layout) layout = Layout::Read(Layout::Address(next));
      t->layouts_[next] = layout;
      for (const auto& d : layout->Dependencies()) queue.push_back(d);
    }
  } catch (const std::exception& e) {
    LogFailure(e.what());
    return nullptr;
  }
  auto find = [&t](const std::string& n) { return t->FindLayout(n); };
  for (const auto& [n, layout] : t->layouts_) {
    auto errors = layout->CheckReferences(find);
    if (!errors.empty()) {
      LogFailure(errors.front().what());
      return nullptr;
    }
  }
  return t;
}

}  // namespace Engine
