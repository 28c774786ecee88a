/*
 * Builds the skeleton JSON for actors and for effects: bones, slots, one default skin and the
 * animations. Motions are written as keys at fractions of their length, and small helpers multiply
 * these by the duration, so a new duration stretches a motion without changing its shape. An actor
 * has a fixed set of parts and must get each animation of the shared lists, while an effect has a
 * single moving bone and takes whatever animations its caller passes.
 */
#include "SkeletonWriter.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ActorAnimations.h"

namespace Maker {

namespace {

using nlohmann::json;

// Key times run from 0 to 1: with a duration of 0.8, a key at 0.35 is written at 0.28.
json Rotate(double duration, const std::vector<std::pair<double, double>>& keys) {
  json out = json::array();
  for (const auto& [t, angle] : keys) out.push_back({{"time", t * duration}, {"angle", angle}});
  return out;
}

// Each key is {time fraction, x, y}; serves translate and scale alike, so the caller decides
// whether x and y are offsets or factors.
json Vec(double duration, const std::vector<std::array<double, 3>>& keys) {
  json out = json::array();
  for (const auto& k : keys) out.push_back({{"time", k[0] * duration}, {"x", k[1]}, {"y", k[2]}});
  return out;
}

json Colors(double duration, const std::vector<std::pair<double, std::string>>& keys) {
  json out = json::array();
  for (const auto& [t, color] : keys) out.push_back({{"time", t * duration}, {"color", color}});
  return out;
}

double Duration(const std::map<std::string, double>& durations, const std::string& name) {
  const auto it = durations.find(name);
  // Written as !(x > 0) so that a NaN is refused too, which x <= 0 would let through.
  if (it == durations.end() || !(it->second > 0)) {
    throw std::runtime_error("animation '" + name + "' has no positive duration");
  }
  return it->second;
}

}  // namespace

// Offsets and sizes are given for scale 1 and multiplied by `s`, so actors of any scale keep their
// proportions. Angles and scale keys are left alone because they do not depend on size.
json SkeletonWriter::Build(const ActorLook& look, const std::string& atlas,
                           const std::map<std::string, double>& durations) {
  const double s = look.scale;
  // Positions are relative to the parent: at scale 1 the head sits 62 + 50 = 112 from the root,
  // and moving the body carries head and arms along but not the legs.
  json bones = json::array({{{"name", "root"}},
                            {{"name", "body"}, {"parent", "root"}, {"y", 62 * s}},
                            {{"name", "head"}, {"parent", "body"}, {"y", 50 * s}},
                            {{"name", "arm_back"}, {"parent", "body"}, {"x", -26 * s}, {"y", 16 * s}},
                            {{"name", "arm_front"}, {"parent", "body"}, {"x", 26 * s}, {"y", 16 * s}},
                            {{"name", "leg_back"}, {"parent", "root"}, {"x", -10 * s}, {"y", 40 * s}},
                            {{"name", "leg_front"}, {"parent", "root"}, {"x", 10 * s}, {"y", 40 * s}}});
  // Draw order: the far limbs behind the body, the near arm in front.
  struct Part {
    const char* slot;
    const char* sprite;
    // Points into `look`, which outlives the table.
    const Rgba* color;
    double w, h, y;
  };
  // The negative y hangs a limb off its bone, so a rotate key swings it from hip or shoulder
  // instead of about its middle.
  const std::vector<Part> parts = {{"leg_back", kLimbSprite, &look.limbs, 16, 40, -20},
                                   {"arm_back", kLimbSprite, &look.limbs, 14, 38, -16},
                                   {"leg_front", kLimbSprite, &look.limbs, 16, 40, -20},
                                   {"body", kBodySprite, &look.body, 48, 56, 0},
                                   {"head", kHeadSprite, &look.head, 60, 60, 0},
                                   {"arm_front", kLimbSprite, &look.limbs, 14, 38, -16}};
  json slots = json::array();
  json skin = json::object();
  for (const auto& p : parts) {
    // Slot, bone and attachment share one name, and the skin is keyed by it twice. Renaming a part
    // means changing its bone above and its keys in the motions below as well.
    slots.push_back({{"name", p.slot}, {"bone", p.slot}, {"attachment", p.slot}, {"color", p.color->Hex()}});
    skin[p.slot][p.slot] = {{"sprite", p.sprite}, {"y", p.y * s}, {"width", p.w * s}, {"height", p.h * s}};
  }

  // The motion of each animation, from its duration; what is written is the shared lists, so a
  // name they add without a motion here, or a motion they do not name, stops the maker.
  std::map<std::string_view, std::function<json(double d)>> motions;
  // First and last keys are equal, so the motion can repeat without a jump; the same holds for the
  // walk.
  motions["idle"] = [&](double d) {
    return json{{"duration", d},
                {"bones",
                 {{"body", {{"scale", Vec(d, {{0, 1, 1}, {0.5, 1.02, 1.05}, {1, 1, 1}})}}},
                  {"head", {{"translate", Vec(d, {{0, 0, 0}, {0.5, 0, 3 * s}, {1, 0, 0}})}}}}}};
  };
  motions["walk"] = [&](double d) {
    // The legs get opposite signs and each arm swings against the leg of its own side. The body
    // rises twice per cycle, midway between the ends of the swing.
    const auto swing = [&](double a) { return Rotate(d, {{0, a}, {0.5, -a}, {1, a}}); };
    return json{{"duration", d},
                {"bones",
                 {{"leg_back", {{"rotate", swing(25)}}},
                  {"leg_front", {{"rotate", swing(-25)}}},
                  {"arm_back", {{"rotate", swing(-20)}}},
                  {"arm_front", {{"rotate", swing(20)}}},
                  {"body",
                   {{"translate", Vec(d, {{0, 0, 0}, {0.25, 0, 4 * s}, {0.5, 0, 0}, {0.75, 0, 4 * s}, {1, 0, 0}})}}}}}};
  };
  // The arm draws back to 120 by 0.35 and strikes through to -70 at 0.5. The hit event must stay
  // at the time of that strike key: with a duration of 0.6 both fall at 0.3.
  motions["attack"] = [&](double d) {
    return json{
        {"duration", d},
        {"bones",
         {{"arm_front", {{"rotate", Rotate(d, {{0, 0}, {0.35, 120}, {0.5, -70}, {1, 0}})}}},
          {"root", {{"translate", Vec(d, {{0, 0, 0}, {0.35, -6 * s, 0}, {0.5, 16 * s, 0}, {1, 0, 0}})}}}}},
        {"events", json::array({{{"time", 0.5 * d}, {"name", std::string(kHitEvent)}}})}};
  };
  motions["hurt"] = [&](double d) {
    const std::string flash = "ff6a6aff";
    json slotColors = json::object();
    for (const char* slot : {"body", "head"}) {
      // The flash has to end on the part's own colour, the one its slot was given above, or the
      // actor would keep a wrong tint. The std::string makes this compare text, not pointers.
      const std::string own = (slot == std::string("body") ? look.body : look.head).Hex();
      slotColors[slot] = {{"color", Colors(d, {{0, flash}, {1, own}})}};
    }
    return json{{"duration", d},
                {"bones",
                 {{"root", {{"translate", Vec(d, {{0, 0, 0}, {0.3, -10 * s, 0}, {1, 0, 0}})}}},
                  {"head", {{"rotate", Rotate(d, {{0, 0}, {0.3, 12}, {1, 0}})}}}}},
                {"slots", slotColors}};
  };
  // The fall ends at 0.6 and its last key is repeated to hold the pose. The colours stay full
  // until then, and afterwards only alpha drops, so the parts fade without changing hue.
  motions["death"] = [&](double d) {
    json slotColors = json::object();
    for (const auto& p : parts) {
      Rgba gone = *p.color;
      gone.a = 0;
      slotColors[p.slot] = {{"color", Colors(d, {{0, p.color->Hex()}, {0.6, p.color->Hex()}, {1, gone.Hex()}})}};
    }
    return json{{"duration", d},
                {"bones",
                 {{"root", {{"rotate", Rotate(d, {{0, 0}, {0.6, -90}, {1, -90}})},
                             {"translate", Vec(d, {{0, 0, 0}, {0.6, 0, -20 * s}, {1, 0, -20 * s}})}}}}},
                {"slots", slotColors}};
  };
  // Ends at the 120 degrees where "attack_end" begins, also the drawn-back angle of "attack";
  // change the three together or the arm jumps between them.
  motions["attack_start"] = [&](double d) {
    return json{{"duration", d}, {"bones", {{"arm_front", {{"rotate", Rotate(d, {{0, 0}, {1, 120}})}}}}}};
  };
  motions["attack_end"] = [&](double d) {
    return json{{"duration", d}, {"bones", {{"arm_front", {{"rotate", Rotate(d, {{0, 120}, {1, 0}})}}}}}};
  };
  // Grows from a tenth of the size past full size, 1.15 at 0.7, and settles at 1.
  motions["born"] = [&](double d) {
    return json{{"duration", d},
                {"bones", {{"root", {{"scale", Vec(d, {{0, 0.1, 0.1}, {0.7, 1.15, 1.15}, {1, 1, 1}})}}}}}};
  };

  json animations = json::object();
  const auto write = [&](std::string_view name) {
    const auto motion = motions.find(name);
    if (motion == motions.end()) throw std::runtime_error("animation '" + std::string(name) + "' has no motion");
    // Optional animations need a duration here as much as required ones, since Duration throws
    // when it is missing.
    animations[std::string(name)] = motion->second(Duration(durations, std::string(name)));
  };
  for (const auto name : kRequiredAnimations) write(name);
  for (const auto name : kOptionalAnimations) write(name);
  // Each name written has a motion, so equal counts mean equal sets, even if a name stood in both
  // lists. A difference means some motion was not written, and the loop finds which.
  if (animations.size() != motions.size()) {
    for (const auto& [name, motion] : motions)
      if (!animations.contains(std::string(name)))
        throw std::runtime_error("animation '" + std::string(name) +
                                 "' has a motion but is not an actor animation");
  }
  return {{"atlas", atlas}, {"bones", bones}, {"slots", slots}, {"skins", {{"default", skin}}}, {"animations", animations}};
}

// Short form for a square effect with the single default burst.
json SkeletonWriter::BuildEffect(const std::string& sprite, const Rgba& color, double size, const std::string& atlas,
                                 double duration) {
  return BuildEffect(EffectLook{sprite, color, size, size}, atlas,
                     {EffectMotion{std::string(kEffectAnimation), "burst", duration}});
}

namespace {

// The keys of one effect animation over its duration d, for the one "fx" bone and slot.
json EffectAnimation(const EffectMotion& m, const EffectLook& look) {
  // A map of one entry lets effects share the actors' duration check and its message.
  const double d = Duration({{m.name, m.duration}}, m.name);
  // Same hue with zero alpha, so fades change nothing but opacity.
  Rgba gone = look.color;
  gone.a = 0;
  const std::string full = look.color.Hex(), clear = gone.Hex();
  json bone;
  json color;
  // Swells quickly, then keeps growing slowly while it fades over the second half.
  if (m.motion == "burst") {
    bone = {{"scale", Vec(d, {{0, 0.3, 0.3}, {0.35, 1.15, 1.15}, {1, 1.3, 1.3}})},
            {"rotate", Rotate(d, {{0, 0}, {1, 30}})}};
    color = Colors(d, {{0, full}, {0.5, full}, {1, clear}});
  } else if (m.motion == "appear") {
    // Ends at full size and opaque, just where "vanish" starts, so one can follow the other
    // without a jump.
    bone = {{"scale", Vec(d, {{0, 0.3, 0.3}, {0.7, 1.1, 1.1}, {1, 1, 1}})}};
    color = Colors(d, {{0, clear}, {0.4, full}, {1, full}});
  } else if (m.motion == "vanish") {
    bone = {{"scale", Vec(d, {{0, 1, 1}, {1, 1.3, 1.3}})}};
    color = Colors(d, {{0, full}, {1, clear}});
  } else if (m.motion == "drift") {
    // Crosses from +0.6 to -0.6 of the width, 60 to -60 for a width of 100, and is transparent at
    // both ends so that it does not pop in or out.
    const double reach = look.width * 0.6;
    bone = {{"translate", Vec(d, {{0, reach, 0}, {1, -reach, 0}})}};
    color = Colors(d, {{0, clear}, {0.3, full}, {0.7, full}, {1, clear}});
  } else if (m.motion == "stretch") {
    // Only x grows, from a fifth to full width by 0.6; the height stays, and the fade starts once
    // the width is reached.
    bone = {{"scale", Vec(d, {{0, 0.2, 1}, {0.6, 1, 1}, {1, 1, 1}})}};
    color = Colors(d, {{0, full}, {0.6, full}, {1, clear}});
  } else {
    throw std::runtime_error("effect animation '" + m.name + "' has the unknown motion '" + m.motion + "'");
  }
  return {{"duration", d}, {"bones", {{"fx", bone}}}, {"slots", {{"fx", {{"color", color}}}}}};
}

}  // namespace

// Must list the same names as the branches of EffectAnimation: one missing here is denied although
// it can be built, one extra is accepted and then throws there.
bool SkeletonWriter::IsEffectMotion(const std::string& motion) {
  for (const char* known : {"burst", "appear", "vanish", "drift", "stretch"})
    if (motion == known) return true;
  return false;
}

json SkeletonWriter::BuildEffect(const EffectLook& look, const std::string& atlas,
                                 const std::vector<EffectMotion>& animations) {
  if (animations.empty()) throw std::runtime_error("an effect needs an animation");
  json written = json::object();
  // Stored by name, so of two animations with the same name the later one stays.
  for (const auto& m : animations) written[m.name] = EffectAnimation(m, look);
  const json attachment = {{"sprite", look.sprite}, {"width", look.width}, {"height", look.height}};
  // The root has no keys of its own; the animations move and tint just the "fx" bone and slot,
  // whose names must match those used in EffectAnimation.
  return {{"atlas", atlas},
          {"bones", json::array({{{"name", "root"}}, {{"name", "fx"}, {"parent", "root"}}})},
          {"slots", json::array({{{"name", "fx"}, {"bone", "fx"}, {"attachment", "fx"}, {"color", look.color.Hex()}}})},
          {"skins", {{"default", {{"fx", {{"fx", attachment}}}}}}},
          {"animations", written}};
}

}  // namespace Maker
