/*
 * Reads the manifests and the palette once, then runs five passes, for atlases, backgrounds,
 * skeletons, effects and sounds, each with its own settings below art/. The last four loop over
 * the manifest names of their kind and write one file per name, while the atlas pass loops over
 * description files and gathers the names those ask for. Faults travel as exceptions up to the
 * caller, so a run that stops leaves behind what earlier steps wrote. Skeletons and effects go
 * into the same folder, so their names must differ or the effect replaces the skeleton.
 */
#include "ContentMaker.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ActorAnimations.h"
#include "AtlasBuilder.h"
#include "AtlasDescription.h"
#include "BackgroundPainter.h"
#include "Framework/Common/ContentPaths.h"
#include "Manifests.h"
#include "Palette.h"
#include "SkeletonWriter.h"
#include "SoundSynth.h"
#include "WavFile.h"

namespace Maker {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJson(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  try {
    return json::parse(in);
  } catch (const std::exception& e) {
    // The parser's message knows only a position in the text, so the path is put in front to tell
    // which file is broken.
    throw std::runtime_error(path.string() + ": " + e.what());
  }
}

void WriteJson(const fs::path& path, const json& value) {
  std::ofstream out(path);
  // One space of indent per level; object keys come out sorted, so equal content gives equal text
  // on each run.
  out << value.dump(1) << "\n";
  if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

// The stem of a description file becomes the name of its atlas. Names from several manifests merge
// in one set, so a sprite listed twice is handed on once.
void MakeAtlases(const fs::path& source, const Manifests& manifests, const fs::path& out, const Palette& palette) {
  for (const auto& file : fs::directory_iterator(source / "art" / "atlases")) {
    if (file.path().extension() != ".json") continue;
    const json description = ReadJson(file.path());
    std::set<std::string> names;
    for (const auto& manifest : description.value("manifests", json::array())) {
      const std::string stem = manifest.get<std::string>();
      // Names() gives an empty set for a file that is not there, so without this test a misspelt
      // stem would pass as a manifest with nothing to draw.
      if (!manifests.Has("sprites", stem))
        throw std::runtime_error(file.path().string() + ": names the manifest sprites/" + stem +
                                 ".json, which does not exist");
      // Kept in a variable because Names() returns a new set: calling it once for begin() and
      // again for end() would pair iterators of two different sets.
      const auto some = manifests.Names("sprites", stem);
      names.insert(some.begin(), some.end());
    }
    // Errors from reading the rules and from writing the atlas both gain the description's path
    // here.
    try {
      AtlasBuilder::Write(AtlasDescription::Designs(description, palette, names),
                          (out / ContentPaths::AtlasFolder).string(), file.path().stem().string());
    } catch (const std::exception& e) {
      throw std::runtime_error(file.path().string() + ": " + e.what());
    }
  }
}

// The id serves twice: as text in the file name and as a number that picks the colours and shapes.
// Id "7" gives backgrounds/battle_7.png, and an id that does not start as a number makes stoll
// throw.
void MakeBackgrounds(const fs::path& source, const Manifests& manifests, const fs::path& out, const Palette& palette) {
  const json settings = ReadJson(source / "art" / "backgrounds.json");
  fs::create_directories(out / "backgrounds");
  for (const auto& id : manifests.Names("backgrounds")) {
    BackgroundPainter::Write((out / ContentPaths::BackgroundPath(id)).string(), std::stoll(id),
                             settings.at("size").at(0).get<int>(), settings.at("size").at(1).get<int>(), palette);
  }
}

void MakeSkeletons(const fs::path& source, const Manifests& manifests, const fs::path& out, const Palette& palette) {
  const json settings = ReadJson(source / "art" / "skeletons.json");
  const auto durations = settings.at("durations").get<std::map<std::string, double>>();
  const std::string atlas = settings.at("atlas").get<std::string>();
  fs::create_directories(out / "skeletons");
  for (const auto& id : manifests.Names("skeletons")) {
    const long long number = std::stoll(id);
    // Points into `settings`, which must therefore live until the skeleton is built.
    const json* family = nullptr;
    for (const auto& f : settings.at("families")) {
      // Both ends of "ids" are inclusive, and the first range that holds the number wins: with [1,
      // 99] before [50, 200], id 60 takes the first family.
      if (number >= f.at("ids").at(0).get<long long>() && number <= f.at("ids").at(1).get<long long>()) {
        family = &f;
        break;
      }
    }
    if (!family) throw std::runtime_error("skeleton " + id + " is named by a manifest but no family makes it");
    // Each list wraps by the id on its own, so lists of different lengths give more combinations:
    // with 3 bodies and 4 heads, id 7 takes body 1 and head 3, counted from zero.
    const ActorLook look{palette.FromList(family->at("bodies").get<std::string>(), number),
                         palette.FromList(family->at("heads").get<std::string>(), number),
                         palette.FromList(family->at("limbs").get<std::string>(), number),
                         family->value("scale", 1.0)};
    WriteJson(out / ContentPaths::SkeletonPath(id), SkeletonWriter::Build(look, atlas, durations));
  }
}

void MakeEffects(const fs::path& source, const Manifests& manifests, const fs::path& out, const Palette& palette) {
  const json settings = ReadJson(source / "art" / "effects.json");
  const std::string atlas = settings.at("atlas").get<std::string>();
  const json& effects = settings.at("effects");
  fs::create_directories(out / "skeletons");
  for (const auto& name : manifests.Names("effects")) {
    if (!effects.contains(name)) throw std::runtime_error("effect '" + name + "' is named by a manifest but not described");
    const json& e = effects.at(name);
    // "size" is one number (a square) or [width, height]; "play" moves as "motion" (a burst by
    // default) and "animations" adds named ones: {"thaw": {"motion": "vanish", "duration": 0.5}}.
    EffectLook look{e.at("sprite").get<std::string>(), palette.Resolve(e.at("color").get<std::string>())};
    // The default is a json value rather than a double so that the result keeps its type and may
    // still be an array.
    const json size = e.value("size", json(96.0));
    look.width = size.is_array() ? size.at(0).get<double>() : size.get<double>();
    look.height = size.is_array() ? size.at(1).get<double>() : size.get<double>();
    // The main animation comes first and must have a "duration". An entry of the same name under
    // "animations" would replace it, since BuildEffect stores them by name in order.
    std::vector<EffectMotion> animations{
        {std::string(kEffectAnimation), e.value("motion", std::string("burst")), e.at("duration").get<double>()}};
    if (e.contains("animations")) {
      for (const auto& [animation, a] : e.at("animations").items()) {
        animations.push_back({animation, a.at("motion").get<std::string>(), a.at("duration").get<double>()});
      }
    }
    WriteJson(out / ContentPaths::SkeletonPath(name), SkeletonWriter::BuildEffect(look, atlas, animations));
  }
}

void MakeSounds(const fs::path& source, const Manifests& manifests, const fs::path& out) {
  const json settings = ReadJson(source / "art" / "sounds.json");
  const int rate = settings.at("sampleRate").get<int>();
  const json& effects = settings.at("effects");
  const json& music = settings.at("music");
  fs::create_directories(out / "sounds");
  for (const auto& name : manifests.Names("sounds")) {
    std::vector<float> samples;
    try {
      // A name with a recipe in both groups is made as an effect.
      if (effects.contains(name)) {
        samples = SoundSynth::Effect(effects.at(name), rate);
      } else if (music.contains(name)) {
        samples = SoundSynth::Music(music.at(name), rate);
      } else {
        // Thrown inside the try on purpose: the catch below adds the sound's name in front, which
        // completes the sentence.
        throw std::runtime_error("is named by a manifest but has no recipe");
      }
    } catch (const std::exception& e) {
      throw std::runtime_error("sound '" + name + "': " + e.what());
    }
    WavFile::Write((out / ContentPaths::SoundPath(name)).string(), samples, rate);
  }
}

}  // namespace

void ContentMaker::MakeAll(const std::string& source, const std::string& out) {
  const fs::path src(source), dst(out);
  // A manifest that does not read would make the content without what it names.
  const Manifests manifests = Manifests::Read(src / "manifests");
  // Stops before anything is written; of several manifest errors just the first is reported.
  if (!manifests.errors.empty()) throw std::runtime_error(manifests.errors.front());
  const Palette palette = Palette::FromJson(ReadJson(src / "art" / "palette.json"));
  MakeAtlases(src, manifests, dst, palette);
  MakeBackgrounds(src, manifests, dst, palette);
  MakeSkeletons(src, manifests, dst, palette);
  MakeEffects(src, manifests, dst, palette);
  MakeSounds(src, manifests, dst);
}

}  // namespace Maker
