/*
 * Reads the made asset files through the engine's loaders and reports those that are missing, do
 * not load or disagree with the manifests. CheckMadeAssets loads the atlases first, because both
 * the sprite check and the skeleton checks look regions up in that one map, keyed by content path.
 * CheckSkeleton serves actors and effects alike and takes the animations it must find from its
 * caller. A broken file adds an error and the loops go on to the next one, so a single run lists
 * all such files.
 */
#include "RulesAssets.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ActorAnimations.h"
#include "Animation/SkeletonData.h"
#include "Assets/AtlasData.h"
#include "Assets/ImageData.h"
#include "Assets/Resources.h"
#include "Audio/AudioClip.h"
#include "Framework/Common/ContentPaths.h"

namespace fs = std::filesystem;

namespace {

// Every atlas of the atlas folder by its content path; one that does not load is reported.
std::map<std::string, std::shared_ptr<const Engine::AtlasData>> LoadAtlases(Report& report) {
  std::map<std::string, std::shared_ptr<const Engine::AtlasData>> atlases;
  // With an error_code the iterator becomes an empty range when the folder cannot be opened,
  // instead of throwing. The map then stays empty, and each sprite of the manifest is reported as
  // being in no atlas.
  std::error_code ec;
  const fs::path folder = fs::path(Engine::Resources::ContentRoot()) / ContentPaths::AtlasFolder;
  for (const auto& file : fs::directory_iterator(folder, ec)) {
    if (file.path().extension() != ".json") continue;
    // The key is rebuilt from the file's stem so that it has the form of a content path.
    // CheckSkeleton compares it with the atlas name stored in a skeleton, so the two must match to
    // the letter.
    const std::string address = ContentPaths::AtlasPath(file.path().stem().string());
    try {
      const auto text = Engine::Resources::LoadText(address);
      if (!text) throw std::runtime_error("cannot be read");
      atlases[address] = Engine::AtlasData::Parse(*text, address);
    } catch (const std::exception& e) {
      report.Error("atlases", address + " does not load: " + e.what());
    }
  }
  return atlases;
}

// Longer than this, an animation the fight waits on is a content fault (seconds).
constexpr float kLongestAnimation = 5.0f;

// Reports what one skeleton file lacks. A missing file, a failed parse or a missing atlas ends the
// check, since the later steps need the object; a missing or badly timed animation is reported and
// the check goes on. isActor adds the hit event check, which effects are spared.
template <class Names>
void CheckSkeleton(const std::string& id, const Names& required, bool isActor,
                   const std::map<std::string, std::shared_ptr<const Engine::AtlasData>>& atlases, Report& report) {
  const std::string path = ContentPaths::SkeletonPath(id);
  const auto text = Engine::Resources::LoadText(path);
  if (!text) {
    report.Error("skeletons", "skeleton " + id + " is missing (" + path + ")");
    return;
  }
  std::shared_ptr<const Engine::SkeletonData> skeleton;
  try {
    skeleton = Engine::SkeletonData::Parse(*text);
  } catch (const std::exception& e) {
    report.Error("skeletons", "skeleton " + id + " does not load: " + e.what());
    return;
  }
  for (const std::string_view name : required) {
    const auto* animation = skeleton->FindAnimation(std::string(name));
    if (!animation) {
      report.Error("skeletons", "skeleton " + id + " lacks the animation '" + std::string(name) + "'");
    } else if (!(animation->duration > 0)) {
      report.Error("skeletons", "skeleton " + id + ": animation '" + std::string(name) + "' lasts no time");
    } else if (animation->duration > kLongestAnimation) {
      // The fight waits on these: a step that long would stall every turn.
      report.Error("skeletons", "skeleton " + id + ": animation '" + std::string(name) + "' lasts longer than " +
                                    std::to_string(kLongestAnimation) + " s");
    }
  }
  // The fight lands a blow on the attack's hit event, so it must fall inside the animation.
  if (const auto* attack = isActor ? skeleton->FindAnimation(std::string(Maker::kAttackAnimation)) : nullptr) {
    bool hit = false;
    for (const auto& event : attack->events) {
      // Both ends are excluded: in an attack of 0.6 s, an event at 0 or at 0.6 does not count,
      // while one at 0.3 does. One fitting event is enough.
      hit = hit || (event.name == Maker::kHitEvent && event.time > 0 && event.time < attack->duration);
    }
    if (!hit) {
      report.Error("skeletons", "skeleton " + id + ": animation 'attack' has no '" + std::string(Maker::kHitEvent) +
                                    "' event inside it");
    }
  }
  const auto atlas = atlases.find(skeleton->atlas());
  if (atlas == atlases.end()) {
    report.Error("skeletons", "skeleton " + id + ": atlas '" + skeleton->atlas() + "' is missing");
    return;
  }
  // All skins are walked, not just one, so a sprite used only by an alternative skin must be in
  // the atlas too. A missing sprite is reported once for each attachment that uses it.
  for (const auto& skin : skeleton->skins()) {
    for (const auto& [key, attachment] : skin.attachments) {
      if (!atlas->second->Find(attachment.sprite)) {
        report.Error("skeletons", "skeleton " + id + ": sprite '" + attachment.sprite + "' is not in " + skeleton->atlas());
      }
    }
  }
}

}  // namespace

void CheckMadeAssets(const ContentSet& content, Report& report) {
  const auto atlases = LoadAtlases(report);
  // The names of all atlases are pooled here, so it does not matter which atlas holds a sprite.
  // The skeleton check is stricter and accepts only regions of the skeleton's own atlas.
  std::set<std::string> regions;
  for (const auto& [address, atlas] : atlases) {
    for (const auto& [name, region] : atlas->regions) regions.insert(name);
  }
  for (const auto& sprite : content.Manifest("sprites")) {
    if (!regions.count(sprite)) report.Error("sprites", "sprite '" + sprite + "' is in no atlas");
  }
  // The optional animations are put on the same list as the required ones, so a made actor
  // skeleton that lacks an optional one fails here too.
  std::vector<std::string_view> actorAnimations(Maker::kRequiredAnimations.begin(), Maker::kRequiredAnimations.end());
  actorAnimations.insert(actorAnimations.end(), Maker::kOptionalAnimations.begin(), Maker::kOptionalAnimations.end());
  for (const auto& id : content.Manifest("skeletons")) CheckSkeleton(id, actorAnimations, true, atlases, report);
  const std::array<std::string_view, 1> effectAnimations = {Maker::kEffectAnimation};
  const std::array<std::string_view, 3> freezeAnimations = {Maker::kEffectAnimation, Maker::kFreezeInAnimation,
                                                            Maker::kThawAnimation};
  for (const auto& name : content.Manifest("effects")) {
    if (name == Maker::kFreezeEffect) {
      CheckSkeleton(name, freezeAnimations, false, atlases, report);
    } else {
      CheckSkeleton(name, effectAnimations, false, atlases, report);
    }
  }
  for (const auto& name : content.Manifest("sounds")) {
    const std::string path = ContentPaths::SoundPath(name);
    const auto bytes = Engine::Resources::LoadFile(path);
    if (!bytes) {
      report.Error("sounds", "sound '" + name + "' is missing (" + path + ")");
      continue;
    }
    try {
      // Malformed data ends in the catch below; this test is for a clip that decodes but has no
      // length.
      if (!(Engine::AudioClip::DecodeWav(name, *bytes)->length() > 0)) {
        report.Error("sounds", "sound '" + name + "' is empty");
      }
    } catch (const std::exception& e) {
      report.Error("sounds", "sound '" + name + "' does not decode: " + e.what());
    }
  }
  for (const auto& id : content.Manifest("backgrounds")) {
    const std::string path = ContentPaths::BackgroundPath(id);
    try {
      // The decoded image is thrown away: all that counts is whether loading it throws.
      Engine::ImageData::FromFile(path);
    } catch (const std::exception& e) {
      report.Error("backgrounds", "background " + id + " does not load (" + path + "): " + e.what());
    }
  }
}

CHECK_RULE(MadeAssets) {
  if (content.CheckAssets()) CheckMadeAssets(content, report);
}
