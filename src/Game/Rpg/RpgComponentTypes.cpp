/*
 * Declares the battle components to the layout system, so that their fields can be set from layout
 * data by name. The two catalogue entry types get codecs that work in steps: Parse turns JSON into
 * ids and path strings, Resolve binds the paths to nodes, and Write turns an entry back into JSON.
 * Transforms are described by their node throughout, with TransformOf and NodeOf converting
 * between the two. Declare then registers each component, with CharacterTrans ahead of the three
 * types that extend it.
 */
#include "Game/Rpg/RpgComponentTypes.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Rpg/CharacterTrans.h"
#include "Game/Rpg/EffectTemplate.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/FloatTextTrans.h"
#include "Game/Rpg/HeroOtherEffect.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/PersistentItem.h"
#include "Game/Rpg/SummonTrans.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/ValueCodec.h"

namespace Engine {

namespace RpgCodecs {

// A reference member of a catalogue entry: a node path, or absent / empty for none.
template <class C>
std::string ParseOptionalPath(const LayoutJson& entry, const char* key, LayoutParse& p) {
  // A missing key and an explicit null both become an empty path, which ResolveOptional later
  // turns into an empty reference without asking the binder.
  if (!entry.contains(key) || entry[key].is_null()) return {};
  return ValueCodec<Ref<C>>::Parse(entry[key], p);
}

template <class C>
Ref<C> ResolveOptional(const std::string& path, LayoutBinder& b) {
  return path.empty() ? Ref<C>() : ValueCodec<Ref<C>>::Resolve(path, b);
}

// A node's transform, named by the node's path (every node has one, a rect or a plain one).
inline Ref<Transform> TransformOf(const Ref<GameObject>& node) {
  return node ? Ref<Transform>(node->transform()) : Ref<Transform>();
}
inline Ref<GameObject> NodeOf(const Ref<Transform>& t) {
  return t ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>();
}

inline std::int64_t ParseId(const LayoutJson& entry, const char* key, LayoutParse& p) {
  // Unlike the paths, this member is required, and a number with a fraction such as 1.5 is refused
  // too. Fail has to end the parse, because the read below needs the integer.
  if (!entry.contains(key) || !entry[key].is_number_integer()) {
    p.Fail(std::string("expected an integer '") + key + "'");
  }
  return entry[key].get<std::int64_t>();
}

}  // namespace RpgCodecs

// {"id": 101, "attackSpine": "path", "attackEff": "path"}
template <>
struct ValueCodec<HeroEffects> {
  // The entry before binding: it holds paths only and no references, so it can be made before any
  // node exists. The member order matters, since Parse fills it by position.
  struct Parsed {
    std::int64_t id = 0;
    std::string attackSpine;
    std::string attackEff;
  };
  static std::string Kind() { return "hero effect entry {id, attackSpine, attackEff}"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_object()) p.Fail("expected a " + Kind());
    return {RpgCodecs::ParseId(j, "id", p), RpgCodecs::ParseOptionalPath<SkeletonAnimation>(j, "attackSpine", p),
            RpgCodecs::ParseOptionalPath<GameObject>(j, "attackEff", p)};
  }
  // attackEff is looked up as a GameObject and only then turned into the Transform that the field
  // stores. An absent path stays an empty reference through both steps.
  static HeroEffects Resolve(const Parsed& v, LayoutBinder& b) {
    return {v.id, RpgCodecs::ResolveOptional<SkeletonAnimation>(v.attackSpine, b),
            RpgCodecs::TransformOf(RpgCodecs::ResolveOptional<GameObject>(v.attackEff, b))};
  }
  // The reverse of Parse and Resolve: the transform goes back to its node first, so that the path
  // is written for the same kind of reference that Parse reads.
  static LayoutJson Write(const HeroEffects& v, const LayoutDumpContext& d) {
    return LayoutJson{{"id", v.id},
                      {"attackSpine", ValueCodec<Ref<SkeletonAnimation>>::Write(v.attackSpine, d)},
                      {"attackEff", ValueCodec<Ref<GameObject>>::Write(RpgCodecs::NodeOf(v.attackEff), d)}};
  }
};

// {"type": 1, "spine": "path", "trans": "path"}
template <>
struct ValueCodec<HeroSpecialEffect> {
  struct Parsed {
    HeroSpecialEffectType type = 0;
    std::string spine;
    std::string trans;
  };
  static std::string Kind() { return "special effect entry {type, spine, trans}"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_object()) p.Fail("expected a " + Kind());
    // The kind goes through the same check as an id, so an entry without a type fails, while one
    // without spine or trans is accepted.
    const std::int64_t type = RpgCodecs::ParseId(j, "type", p);
    return {static_cast<HeroSpecialEffectType>(type), RpgCodecs::ParseOptionalPath<SkeletonAnimation>(j, "spine", p),
            RpgCodecs::ParseOptionalPath<GameObject>(j, "trans", p)};
  }
  static HeroSpecialEffect Resolve(const Parsed& v, LayoutBinder& b) {
    return {v.type, RpgCodecs::ResolveOptional<SkeletonAnimation>(v.spine, b),
            RpgCodecs::TransformOf(RpgCodecs::ResolveOptional<GameObject>(v.trans, b))};
  }
  static LayoutJson Write(const HeroSpecialEffect& v, const LayoutDumpContext& d) {
    return LayoutJson{{"type", v.type},
                      {"spine", ValueCodec<Ref<SkeletonAnimation>>::Write(v.spine, d)},
                      {"trans", ValueCodec<Ref<GameObject>>::Write(RpgCodecs::NodeOf(v.trans), d)}};
  }
};

// Entries name nodes, so an instance sets them once its tree exists.
template <>
struct IsReferenceField<HeroEffects> : std::true_type {};
template <>
struct IsReferenceField<HeroSpecialEffect> : std::true_type {};

}  // namespace Engine

namespace {

// A transform field wired by its node's path: a layout reference checks components, and a
// node's frame is not one of them.
template <class C, class B>
void TransformMember(Engine::ComponentDeclaration<C>& d, const char* name, Engine::Ref<Engine::Transform> B::*member) {
  using Engine::RpgCodecs::NodeOf;
  using Engine::RpgCodecs::TransformOf;
  // The field is shown to the registry as a GameObject reference, and the two lambdas convert on
  // reading and writing. B is separate from C because a pointer to an inherited member has the
  // type of the base class that declares it, and such a pointer still works on a C.
  d.Field(
      name, [member](const C& c) { return NodeOf(c.*member); },
      [member](C& c, const Engine::Ref<Engine::GameObject>& node) { c.*member = TransformOf(node); });
}

template <class C, class B>
void TransformListMember(Engine::ComponentDeclaration<C>& d, const char* name,
                         std::vector<Engine::Ref<Engine::Transform>> B::*member) {
  // Works like TransformMember for a whole list. Empty references are kept as empty entries in
  // both directions, so the positions in the list do not shift, and the setter clears first so
  // that it replaces the old content.
  d.Field(
      name,
      [member](const C& c) {
        std::vector<Engine::Ref<Engine::GameObject>> nodes;
        for (const auto& t : c.*member) nodes.push_back(Engine::RpgCodecs::NodeOf(t));
        return nodes;
      },
      [member](C& c, const std::vector<Engine::Ref<Engine::GameObject>>& nodes) {
        (c.*member).clear();
        for (const auto& n : nodes) (c.*member).push_back(Engine::RpgCodecs::TransformOf(n));
      });
}

}  // namespace

void RpgComponentTypes::Declare() {
  // Makes repeated calls harmless: the flag is set before the first declaration, so each component
  // is declared by one call only.
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  // The quoted names belong to the layout data and are independent of the C++ names. A renamed
  // field needs only its pointer changed here, while a changed string no longer matches layouts
  // that use the old one.
  ComponentRegistry::Declare<PersistentItem>("PersistentItem")
      .Member("IconImg", &PersistentItem::IconImg)
      .Member("countTxt", &PersistentItem::countTxt);
  // Both fields are vectors of the entry types above, so their ValueCodec specialisations have to
  // stay ahead of this point in the file.
  ComponentRegistry::Declare<HeroOtherEffect>("HeroOtherEffect")
      .Member("spines", &HeroOtherEffect::spines)
      .Member("specialSpines", &HeroOtherEffect::specialSpines);
  // Kept in a variable because TransformMember is a free function that takes the declaration. It
  // interrupts the chain, which then resumes, so that damageReturnTrans keeps its place before
  // heroOtherEffect.
  auto effects = ComponentRegistry::Declare<EffectTemplate>("EffectTemplate");
  effects.Member("damageSpine", &EffectTemplate::damageSpine)
      .Member("bloodSpine", &EffectTemplate::bloodSpine)
      .Member("blood2Spine", &EffectTemplate::blood2Spine)
      .Member("buffSpine", &EffectTemplate::buffSpine)
      .Member("deathSpine", &EffectTemplate::deathSpine)
      .Member("freezeSpine", &EffectTemplate::freezeSpine)
      .Member("poisonSpine", &EffectTemplate::poisonSpine);
  TransformMember(effects, "damageReturnTrans", &EffectTemplate::damageReturnTrans);
  effects.Member("heroOtherEffect", &EffectTemplate::heroOtherEffect);
  ComponentRegistry::Declare<FloatTextTrans>("FloatTextTrans")
      .Member("damageTxt", &FloatTextTrans::damageTxt)
      .Member("criticalTxt", &FloatTextTrans::criticalTxt)
      .Member("missTxt", &FloatTextTrans::missTxt)
      .Member("twiceText", &FloatTextTrans::twiceText)
      .Member("healthText", &FloatTextTrans::healthText)
      .Member("blockText", &FloatTextTrans::blockText)
      .Member("returnText", &FloatTextTrans::returnText);

  // In the order of the view's fields; the transforms by their nodes' paths.
  auto view = ComponentRegistry::Declare<CharacterTrans>("CharacterTrans");
  view.Member("characterSpine", &CharacterTrans::characterSpine)
      .Member("shadowImg", &CharacterTrans::shadowImg)
      .Member("healthBar", &CharacterTrans::healthBar)
      .Member("poisonItem", &CharacterTrans::poisonItem)
      .Member("floatTextTrans", &CharacterTrans::floatTextTrans);
  TransformMember(view, "attackPos", &CharacterTrans::attackPos);
  TransformMember(view, "damagePos", &CharacterTrans::damagePos);
  TransformMember(view, "damagePanel", &CharacterTrans::damagePanel);
  TransformMember(view, "spinePanel", &CharacterTrans::spinePanel);
  view.Member("comboInterval", &CharacterTrans::comboInterval)
      .Member("firstAttackDelayTime", &CharacterTrans::firstAttackDelayTime);
  TransformMember(view, "bulletTrans", &CharacterTrans::bulletTrans);
  view.Member("bulletDelayTime", &CharacterTrans::bulletDelayTime)
      .Member("bulletSpeed", &CharacterTrans::bulletSpeed)
      .Member("remoteAttackSpine", &CharacterTrans::remoteAttackSpine)
      .Member("nearAttackDelayTime", &CharacterTrans::nearAttackDelayTime)
      .Member("nearAttackTime", &CharacterTrans::nearAttackTime)
      .Member("nearAttackSpine", &CharacterTrans::nearAttackSpine)
      .Member("aroundAttackDelayTime", &CharacterTrans::aroundAttackDelayTime)
      .Member("effectTemplate", &CharacterTrans::effectTemplate);
  TransformListMember(view, "specialEff", &CharacterTrans::specialEff);
  view.Member("shotClip", &CharacterTrans::shotClip)
      .Member("hitClip", &CharacterTrans::hitClip)
      .Member("specialClip", &CharacterTrans::specialClip)
      .Member("idleAni", &CharacterTrans::idleAni)
      .Member("moveAni", &CharacterTrans::moveAni)
      .Member("attackAni", &CharacterTrans::attackAni)
      .Member("attack2Ani", &CharacterTrans::attack2Ani)
      .Member("defenceAni", &CharacterTrans::defenceAni)
      .Member("deathAni", &CharacterTrans::deathAni)
      .Member("attackFirstAni", &CharacterTrans::attackFirstAni)
      .Member("attackStart", &CharacterTrans::attackStart)
      .Member("attackEnd", &CharacterTrans::attackEnd)
      .Member("bron", &CharacterTrans::bron);
  // These three add no members of their own here and take the view's fields through Extends. The
  // hero's heroData and homePos are not layout fields; SetupBase and WalkIn fill them at run time.
  ComponentRegistry::Declare<HeroTrans>("HeroTrans").Extends("CharacterTrans");
  ComponentRegistry::Declare<EnemyTrans>("EnemyTrans").Extends("CharacterTrans");
  ComponentRegistry::Declare<SummonTrans>("SummonTrans").Extends("CharacterTrans");
}
