#include "Game/Rpg/RpgComponentTypes.h"

#include <cstdint>
#include <string>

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
  if (!entry.contains(key) || entry[key].is_null()) return {};
  return ValueCodec<Ref<C>>::Parse(entry[key], p);
}

template <class C>
Ref<C> ResolveOptional(const std::string& path, LayoutBinder& b) {
  return path.empty() ? Ref<C>() : ValueCodec<Ref<C>>::Resolve(path, b);
}

inline std::int64_t ParseId(const LayoutJson& entry, const char* key, LayoutParse& p) {
  if (!entry.contains(key) || !entry[key].is_number_integer()) p.Fail(std::string("expected an integer '") + key + "'");
  return entry[key].get<std::int64_t>();
}

}  // namespace RpgCodecs

// {"id": 101, "attackSpine": "path", "attackEff": "path"}
template <>
struct ValueCodec<HeroEffects> {
  struct Parsed {
    std::int64_t id = 0;
    std::string attackSpine;
    std::string attackEff;
  };
  static std::string Kind() { return "hero effect entry {id, attackSpine, attackEff}"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_object()) p.Fail("expected a " + Kind());
    return {RpgCodecs::ParseId(j, "id", p), RpgCodecs::ParseOptionalPath<SkeletonAnimation>(j, "attackSpine", p),
            RpgCodecs::ParseOptionalPath<Transform>(j, "attackEff", p)};
  }
  static HeroEffects Resolve(const Parsed& v, LayoutBinder& b) {
    return {v.id, RpgCodecs::ResolveOptional<SkeletonAnimation>(v.attackSpine, b),
            RpgCodecs::ResolveOptional<Transform>(v.attackEff, b)};
  }
  static LayoutJson Write(const HeroEffects& v, const LayoutDumpContext& d) {
    return LayoutJson{{"id", v.id},
                      {"attackSpine", ValueCodec<Ref<SkeletonAnimation>>::Write(v.attackSpine, d)},
                      {"attackEff", ValueCodec<Ref<Transform>>::Write(v.attackEff, d)}};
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
    const std::int64_t type = RpgCodecs::ParseId(j, "type", p);
    return {static_cast<HeroSpecialEffectType>(type), RpgCodecs::ParseOptionalPath<SkeletonAnimation>(j, "spine", p),
            RpgCodecs::ParseOptionalPath<Transform>(j, "trans", p)};
  }
  static HeroSpecialEffect Resolve(const Parsed& v, LayoutBinder& b) {
    return {v.type, RpgCodecs::ResolveOptional<SkeletonAnimation>(v.spine, b),
            RpgCodecs::ResolveOptional<Transform>(v.trans, b)};
  }
  static LayoutJson Write(const HeroSpecialEffect& v, const LayoutDumpContext& d) {
    return LayoutJson{{"type", v.type},
                      {"spine", ValueCodec<Ref<SkeletonAnimation>>::Write(v.spine, d)},
                      {"trans", ValueCodec<Ref<Transform>>::Write(v.trans, d)}};
  }
};

// Entries name nodes, so an instance sets them once its tree exists.
template <>
struct IsReferenceField<HeroEffects> : std::true_type {};
template <>
struct IsReferenceField<HeroSpecialEffect> : std::true_type {};

}  // namespace Engine

void RpgComponentTypes::Declare() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  ComponentRegistry::Declare<PersistentItem>("PersistentItem")
      .Member("IconImg", &PersistentItem::IconImg)
      .Member("countTxt", &PersistentItem::countTxt);
  ComponentRegistry::Declare<HeroOtherEffect>("HeroOtherEffect")
      .Member("spines", &HeroOtherEffect::spines)
      .Member("specialSpines", &HeroOtherEffect::specialSpines);
  ComponentRegistry::Declare<EffectTemplate>("EffectTemplate")
      .Member("damageSpine", &EffectTemplate::damageSpine)
      .Member("bloodSpine", &EffectTemplate::bloodSpine)
      .Member("blood2Spine", &EffectTemplate::blood2Spine)
      .Member("buffSpine", &EffectTemplate::buffSpine)
      .Member("deathSpine", &EffectTemplate::deathSpine)
      .Member("freezeSpine", &EffectTemplate::freezeSpine)
      .Member("poisonSpine", &EffectTemplate::poisonSpine)
      .Member("damageReturnTrans", &EffectTemplate::damageReturnTrans)
      .Member("heroOtherEffect", &EffectTemplate::heroOtherEffect);
  ComponentRegistry::Declare<FloatTextTrans>("FloatTextTrans")
      .Member("damageTxt", &FloatTextTrans::damageTxt)
      .Member("criticalTxt", &FloatTextTrans::criticalTxt)
      .Member("missTxt", &FloatTextTrans::missTxt)
      .Member("twiceText", &FloatTextTrans::twiceText)
      .Member("healthText", &FloatTextTrans::healthText)
      .Member("blockText", &FloatTextTrans::blockText)
      .Member("returnText", &FloatTextTrans::returnText);

  ComponentRegistry::Declare<CharacterTrans>("CharacterTrans")
      .Member("characterSpine", &CharacterTrans::characterSpine)
      .Member("shadowImg", &CharacterTrans::shadowImg)
      .Member("healthBar", &CharacterTrans::healthBar)
      .Member("poisonItem", &CharacterTrans::poisonItem)
      .Member("floatTextTrans", &CharacterTrans::floatTextTrans)
      .Member("attackPos", &CharacterTrans::attackPos)
      .Member("damagePos", &CharacterTrans::damagePos)
      .Member("damagePanel", &CharacterTrans::damagePanel)
      .Member("spinePanel", &CharacterTrans::spinePanel)
      .Member("comboInterval", &CharacterTrans::comboInterval)
      .Member("firstAttackDelayTime", &CharacterTrans::firstAttackDelayTime)
      .Member("bulletTrans", &CharacterTrans::bulletTrans)
      .Member("bulletDelayTime", &CharacterTrans::bulletDelayTime)
      .Member("bulletSpeed", &CharacterTrans::bulletSpeed)
      .Member("remoteAttackSpine", &CharacterTrans::remoteAttackSpine)
      .Member("nearAttackDelayTime", &CharacterTrans::nearAttackDelayTime)
      .Member("nearAttackTime", &CharacterTrans::nearAttackTime)
      .Member("nearAttackSpine", &CharacterTrans::nearAttackSpine)
      .Member("aroundAttackDelayTime", &CharacterTrans::aroundAttackDelayTime)
      .Member("effectTemplate", &CharacterTrans::effectTemplate)
      .Member("specialEff", &CharacterTrans::specialEff)
      .Member("shotClip", &CharacterTrans::shotClip)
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
  ComponentRegistry::Declare<HeroTrans>("HeroTrans").Extends("CharacterTrans");
  ComponentRegistry::Declare<EnemyTrans>("EnemyTrans").Extends("CharacterTrans");
  ComponentRegistry::Declare<SummonTrans>("SummonTrans").Extends("CharacterTrans");
}
