/*
 * Turns the skeleton JSON into a SkeletonData and looks up its parts by name. Parse reads bones,
 * slots, skins and animations in that order, since later stages resolve names to indexes in the
 * vectors filled before them. Small typed readers supply defaults for missing fields and throw on
 * a wrong type, with a text saying where the fault lies. A throw abandons the half-built object,
 * so a caller gets either complete data or an exception.
 */
#include "Animation/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "Assets/Resources.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Only an absent field takes the fallback. A null is present but not a number, so it throws,
// unlike in Text, where null counts as missing.
float Number(const Json& object, const char* field, float fallback, const std::string& where) {
  auto it = object.find(field);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(where + ": '" + field + "' is not a number");
  return it->get<float>();
}

std::string Text(const Json& object, const char* field, const std::string& where, bool required) {
  auto it = object.find(field);
  if (it == object.end() || it->is_null()) {
    if (required) Fail(where + ": '" + field + "' is missing");
    return {};
  }
  if (!it->is_string()) Fail(where + ": '" + field + "' is not text");
  return it->get<std::string>();
}

// Returns a reference into the document, or to a static empty value when the field is absent, so
// callers can loop over the result without a null check and without a copy. `type` must be array
// or object: the fallback and the message know only these two.
const Json& Member(const Json& object, const char* field, const Json::value_t type, const std::string& where) {
  static const Json emptyObject = Json::object();
  static const Json emptyArray = Json::array();
  auto it = object.find(field);
  if (it == object.end()) return type == Json::value_t::array ? emptyArray : emptyObject;
  if (it->type() != type) Fail(where + ": '" + field + "' is not " + (type == Json::value_t::array ? "a list" : "an object"));
  return *it;
}

const Json& Objects(const Json& object, const char* field, const std::string& where) {
  return Member(object, field, Json::value_t::object, where);
}

const Json& List(const Json& object, const char* field, const std::string& where) {
  return Member(object, field, Json::value_t::array, where);
}

// "rrggbb" or "rrggbbaa", hexadecimal.
Color ReadColor(const Json& object, const char* field, const std::string& where) {
  const std::string text = Text(object, field, where, false);
  if (text.empty()) return Colors::White;
  // Length and digits are checked first because std::stoi would accept a pair such as "1g",
  // reading just the leading 1.
  if ((text.size() != 6 && text.size() != 8) || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    Fail(where + ": colour '" + text + "' is not rrggbb or rrggbbaa");
  }
  Color c = Colors::White;
  // Two digits per channel: "ff8000" gives 1, 128/255 (about 0.5) and 0, and with no fourth pair
  // the alpha stays White's.
  for (std::size_t i = 0; i < text.size() / 2; ++i) c[static_cast<int>(i)] = static_cast<float>(std::stoi(text.substr(i * 2, 2), nullptr, 16)) / 255.0f;
  return c;
}

// Reads one timeline of keys, with `read` supplying the value part. `lastTime` is carried in and
// out, so calls sharing one variable collect the latest key time over several timelines.
template <class V, class Read>
std::vector<Keyframe<V>> Keys(const Json& timeline, const char* field, const std::string& where, Read read,
                              float& lastTime) {
  std::vector<Keyframe<V>> keys;
  for (const Json& k : List(timeline, field, where)) {
    const std::string at = where + " " + field;
    if (!k.is_object()) Fail(at + ": a key is not an object");
    Keyframe<V> key;
    key.time = Number(k, "time", 0.0f, at);
    // Equal times pass: 0, 0.5, 0.5 is accepted, while 0.5, 0.25 throws. A key without a time
    // counts as 0, so after a later key it is refused as well.
    if (key.time < 0 || (!keys.empty() && key.time < keys.back().time)) Fail(at + ": keys are not in time order");
    key.value = read(k, at);
    const std::string curve = Text(k, "curve", at, false);
    if (!curve.empty() && curve != "linear" && curve != "stepped") Fail(at + ": unknown curve '" + curve + "'");
    key.stepped = curve == "stepped";
    lastTime = std::max(lastTime, key.time);
    keys.push_back(std::move(key));
  }
  return keys;
}

// One fallback serves both axes: callers pass 0 for translation and 1 for scale, the values that
// leave the setup pose unchanged.
Vector2 Pair(const Json& k, const std::string& at, float fallback) {
  return {Number(k, "x", fallback, at), Number(k, "y", fallback, at)};
}

}  // namespace

// Looks in this skin alone; the pointer goes into the map and lives no longer than the skin.
const AttachmentData* SkinData::Find(int slot, const std::string& attachment) const {
  auto it = attachments.find({slot, attachment});
  return it == attachments.end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text) {
  // With exceptions off, a syntax error comes back as a discarded value and so ends in the same
  // kind of error as the faults below.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) Fail("not a JSON object");
  auto data = std::make_shared<SkeletonData>();
  data->atlas_ = Text(json, "atlas", "skeleton", false);

  for (const Json& b : List(json, "bones", "skeleton")) {
    if (!b.is_object()) Fail("a bone is not an object");
    BoneData bone;
    bone.name = Text(b, "name", "bone", true);
    const std::string where = "bone '" + bone.name + "'";
    // The bone is not in the vector yet, so this finds only earlier ones. The parent lookup below
    // relies on the same: a bone naming itself or a later bone as parent fails.
    if (data->FindBone(bone.name) >= 0) Fail(where + " is named twice");
    const std::string parent = Text(b, "parent", where, false);
    // No parent leaves the index at -1; otherwise it is below the bone's own, so one forward pass
    // meets parents before children.
    if (!parent.empty() && (bone.parent = data->FindBone(parent)) < 0) Fail(where + ": parent '" + parent + "' is not an earlier bone");
    bone.x = Number(b, "x", 0, where);
    bone.y = Number(b, "y", 0, where);
    bone.rotation = Number(b, "rotation", 0, where);
    bone.scaleX = Number(b, "scaleX", 1, where);
    bone.scaleY = Number(b, "scaleY", 1, where);
    data->bones_.push_back(std::move(bone));
  }
  if (data->bones_.empty()) Fail("a skeleton needs a bone");

  for (const Json& s : List(json, "slots", "skeleton")) {
    if (!s.is_object()) Fail("a slot is not an object");
    SlotData slot;
    slot.name = Text(s, "name", "slot", true);
    const std::string where = "slot '" + slot.name + "'";
    if (data->FindSlot(slot.name) >= 0) Fail(where + " is named twice");
    const std::string bone = Text(s, "bone", where, true);
    if ((slot.bone = data->FindBone(bone)) < 0) Fail(where + ": no bone '" + bone + "'");
    slot.color = ReadColor(s, "color", where);
    slot.attachment = Text(s, "attachment", where, false);
    data->slots_.push_back(std::move(slot));
  }

  // ordered_json keeps members in file order, so skins_, and animations_ below, follow the file.
  for (const auto& [skinName, slots] : Objects(json, "skins", "skeleton").items()) {
    SkinData skin{skinName, {}};
    const std::string where = "skin '" + skinName + "'";
    if (!slots.is_object()) Fail(where + " is not an object");
    for (const auto& [slotName, attachments] : slots.items()) {
      const int slot = data->FindSlot(slotName);
      if (slot < 0) Fail(where + ": no slot '" + slotName + "'");
      if (!attachments.is_object()) Fail(where + ": slot '" + slotName + "' is not an object");
      for (const auto& [name, a] : attachments.items()) {
        const std::string at = where + " attachment '" + name + "'";
        if (!a.is_object()) Fail(at + " is not an object");
        AttachmentData attachment;
        attachment.name = name;
        attachment.sprite = Text(a, "sprite", at, false);
        // The attachment's own name doubles as the sprite name when none is given.
        if (attachment.sprite.empty()) attachment.sprite = name;
        attachment.x = Number(a, "x", 0, at);
        attachment.y = Number(a, "y", 0, at);
        attachment.rotation = Number(a, "rotation", 0, at);
        attachment.scaleX = Number(a, "scaleX", 1, at);
        attachment.scaleY = Number(a, "scaleY", 1, at);
        attachment.width = Number(a, "width", 0, at);
        attachment.height = Number(a, "height", 0, at);
        if (attachment.width < 0 || attachment.height < 0) Fail(at + ": a negative size");
        // The key pairs slot index and name, so two slots may each hold an attachment of the same
        // name.
        skin.attachments.emplace(std::make_pair(slot, name), std::move(attachment));
      }
    }
    data->skins_.push_back(std::move(skin));
  }

  for (const auto& [animName, a] : Objects(json, "animations", "skeleton").items()) {
    AnimationData anim;
    anim.name = animName;
    const std::string where = "animation '" + animName + "'";
    if (!a.is_object()) Fail(where + " is not an object");
    // Gathers the latest key or event time as the default duration: keys up to 0.4 and an event at
    // 0.5 give 0.5.
    float last = 0;
    for (const auto& [boneName, t] : Objects(a, "bones", where).items()) {
      BoneTimeline timeline;
      const std::string at = where + " bone '" + boneName + "'";
      if ((timeline.bone = data->FindBone(boneName)) < 0) Fail(where + ": no bone '" + boneName + "'");
      if (!t.is_object()) Fail(at + " is not an object");
      timeline.translate = Keys<Vector2>(t, "translate", at, [](const Json& k, const std::string& w) { return Pair(k, w, 0); }, last);
      timeline.rotate = Keys<float>(t, "rotate", at, [](const Json& k, const std::string& w) { return Number(k, "angle", 0, w); }, last);
      timeline.scale = Keys<Vector2>(t, "scale", at, [](const Json& k, const std::string& w) { return Pair(k, w, 1); }, last);
      anim.bones.push_back(std::move(timeline));
    }
    for (const auto& [slotName, t] : Objects(a, "slots", where).items()) {
      SlotTimeline timeline;
      const std::string at = where + " slot '" + slotName + "'";
      if ((timeline.slot = data->FindSlot(slotName)) < 0) Fail(where + ": no slot '" + slotName + "'");
      if (!t.is_object()) Fail(at + " is not an object");
      timeline.color = Keys<Color>(t, "color", at, [](const Json& k, const std::string& w) { return ReadColor(k, "color", w); }, last);
      timeline.attachment = Keys<std::string>(t, "attachment", at, [](const Json& k, const std::string& w) { return Text(k, "name", w, false); }, last);
      // Names cannot be blended, so whatever curve the key gave is overridden.
      for (auto& k : timeline.attachment) k.stepped = true;
      anim.slots.push_back(std::move(timeline));
    }
    for (const Json& e : List(a, "events", where)) {
      if (!e.is_object()) Fail(where + ": an event is not an object");
      EventData event;
      event.name = Text(e, "name", where + " event", true);
      const std::string at = where + " event '" + event.name + "'";
      event.time = Number(e, "time", 0, at);
      if (event.time < 0) Fail(at + ": a negative time");
      event.intValue = static_cast<int>(Number(e, "int", 0, at));
      event.floatValue = Number(e, "float", 0, at);
      event.stringValue = Text(e, "string", at, false);
      last = std::max(last, event.time);
      anim.events.push_back(std::move(event));
    }
    // Events, unlike keys, may be written in any order. The stable sort keeps those with equal
    // times in file order.
    std::stable_sort(anim.events.begin(), anim.events.end(), [](const EventData& x, const EventData& y) { return x.time < y.time; });
    // A written duration wins, even one shorter than the last key.
    anim.duration = Number(a, "duration", last, where);
    if (anim.duration < 0) Fail(where + ": a negative duration");
    data->animations_.push_back(std::move(anim));
  }
  return data;
}

// Parse's exceptions pass through, and a file that cannot be loaded throws too, so the function
// never returns null.
AssetLoader<SkeletonData> SkeletonData::DefaultLoader() {
  return {[](const std::string& address) {
    auto text = Resources::LoadFile(address);
    if (!text) throw std::runtime_error("no such file");
    return Parse(*text);
  }};
}

// Linear search giving the index that parents, slots and timelines store. Parse also calls it on
// the partly filled vector.
int SkeletonData::FindBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    if (bones_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into skins_, so it must not outlive the SkeletonData.
const SkinData* SkeletonData::FindSkin(const std::string& name) const {
  for (const SkinData& s : skins_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (const AnimationData& a : animations_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

}  // namespace Engine
