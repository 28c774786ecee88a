/*
 * Exercises the content maker by building atlases, skeletons and sounds from short JSON
 * descriptions and reading the results back through the engine's own loaders. Tests that touch the
 * disk work in a temporary folder that is also the engine's content root, so the checker, which is
 * handed no folder, looks at what the test has just written. The later tests run the whole maker
 * on the project's real content, give it broken manifests, and plant one fault at a time in a
 * small made set to see whether the checker reports it. Errors are matched by a part of their
 * text, so rewording a message in the maker or the checker means changing the expected strings
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ActorAnimations.h"
#include "Animation/SkeletonData.h"
#include "AtlasBuilder.h"
#include "AtlasDescription.h"
#include "Assets/AtlasData.h"
#include "Assets/Resources.h"
#include "Audio/AudioClip.h"
#include "CheckerApi.h"
#include "ContentMaker.h"
#include "Framework/Common/ContentPaths.h"
#include "Manifests.h"
#include "RulesAssets.h"
#include "SkeletonWriter.h"
#include "SoundSynth.h"
#include "WavFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Maker;

// Built on the first call and shared by reference afterwards. The list "tints" mixes a palette
// name with a literal colour and has only two entries, while the atlas test asks for tints[39], so
// the tests need an index past the end of a list to be accepted.
const Palette& TestPalette() {
  static const Palette palette = Palette::FromJson(
      json::parse(R"({"colors": {"white": "#ffffff", "gold": "#f2c14e"}, "lists": {"tints": ["gold", "#4fc3e8"]}})"));
  return palette;
}

// The skeleton test looks up every required and optional animation here with at(), which throws
// for a name that is absent. An animation added to either list therefore needs a duration here
// too. The hit time that test expects, 0.3, is half of the 0.6 given to "attack".
const std::map<std::string, double>& TestDurations() {
  static const std::map<std::string, double> durations = {{"idle", 1.0},  {"walk", 0.8},         {"attack", 0.6},
                                                          {"hurt", 0.3},  {"death", 0.9},        {"attack_start", 0.2},
                                                          {"attack_end", 0.25}, {"born", 0.5}};
  return durations;
}

// Opened as binary because WAV files pass through here as well as JSON. The stream is not checked,
// so a file that does not open comes back as an empty string and the failure shows up in whatever
// parses it.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A fresh folder that is the content root while the test runs.
class MadeContentTest : public ::testing::Test {
 protected:
  // The old root is read before it is replaced, since TearDown has to put it back. The random
  // number in the folder name keeps test processes that run side by side out of each other's
  // files.
  void SetUp() override {
    originalRoot_ = Engine::Resources::ContentRoot();
    folder_ = fs::temp_directory_path() / ("clawrun_maker_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    Engine::Resources::SetContentRoot(folder_.string());
  }
  // The content root is state shared by the whole process, so a test that left it changed would
  // send later tests to a deleted folder. The error_code overload keeps a failed removal from
  // throwing out of the teardown.
  void TearDown() override {
    Engine::Resources::SetContentRoot(originalRoot_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  fs::path folder_;
  std::string originalRoot_;
};

// The entry under "sprites" is drawn under its own name, while a family draws the names its
// pattern matches and puts the captured text in place of {1}. For "icon_7" the capture is 7, which
// gives the label "7" and the fill tints[7]. "icon_big_1" does not fit the second pattern, because
// "big_1" is not a run of digits. The doubled backslash is JSON escaping and reaches the pattern
// as a single one.
const char* kSmallAtlas = R"json({
  "sprites": {"ui_panel": {"shape": "panel", "size": [40, 30], "fill": "gold"}},
  "families": [
    {"match": "icon_big_(\\d+)", "shape": "badge", "size": [70, 50], "fill": "tints[{1}]", "glyphs": ["+", "x"]},
    {"match": "icon_(\\d+)", "shape": "icon", "size": [33, 33], "fill": "tints[{1}]", "label": "{1}"}
  ]})json";

// Sprites of three sizes are packed together so that neighbours differ in height and width: 40
// icons of 33 by 33, one badge of 70 by 50 and one panel of 40 by 30.
TEST_F(MadeContentTest, AnAtlasHoldsEveryNamedSpriteInsideItsImageWithoutOverlaps) {
  std::set<std::string> names;
  for (int i = 0; i < 40; ++i) names.insert("icon_" + std::to_string(i));
  names.insert("icon_big_1");
  const auto designs = AtlasDescription::Designs(json::parse(kSmallAtlas), TestPalette(), names);
  AtlasBuilder::Write(designs, (folder_ / "atlases").string(), "small");

  const auto atlas = Engine::AtlasData::Parse(ReadFile(folder_ / "atlases/small.json"), "atlases/small.json");
  // The panel was not among the names passed to Designs, yet it must be in the atlas because it
  // stands under "sprites". That makes 40 + 1 + 1 = 42 regions, and the equal count together with
  // a successful Find for each name rules out extra ones.
  names.insert("ui_panel");
  ASSERT_EQ(atlas->regions.size(), names.size());
  std::vector<const Engine::AtlasRegion*> regions;
  for (const auto& name : names) {
    const auto* region = atlas->Find(name);
    // This has to be a fatal check, because the lines below dereference the region and the overlap
    // loop uses the collected pointers again.
    ASSERT_NE(region, nullptr) << name;
    EXPECT_GE(region->x, 0);
    EXPECT_GE(region->y, 0);
    EXPECT_LE(region->x + region->width, atlas->image->width) << name;
    EXPECT_LE(region->y + region->height, atlas->image->height) << name;
    // Something is drawn in the middle of every sprite.
    EXPECT_GT(atlas->image->PixelAt(region->x + region->width / 2, region->y + region->height / 2)[3], 0) << name;
    regions.push_back(region);
  }
  EXPECT_EQ(atlas->Find("icon_big_1")->width, 70);
  EXPECT_EQ(atlas->Find("icon_7")->height, 33);
  // Starting b after a compares each pair once and no region with itself, which is 42 * 41 / 2 =
  // 861 comparisons.
  for (std::size_t a = 0; a < regions.size(); ++a) {
    for (std::size_t b = a + 1; b < regions.size(); ++b) {
      const auto& p = *regions[a];
      const auto& q = *regions[b];
      // Two rectangles are apart when a single axis separates them. The comparison is <= because x
      // + width is the first column past a region: a 33 wide sprite at x 0 and its neighbour at x
      // 33 touch without sharing a pixel.
      const bool apart = p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
      EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
    }
  }
}

struct BadDescription {
  const char* what;
  const char* description;
  const char* name;      // the one manifest name
  const char* expected;  // part of the error
};

class AtlasDescriptionRefuses : public ::testing::TestWithParam<BadDescription> {};

// Only std::runtime_error is caught. A mistake in a case's own JSON raises the JSON library's
// exception, which is not derived from it, so the test fails instead of taking the parse error for
// a refusal.
TEST_P(AtlasDescriptionRefuses, WithTheSpritesName) {
  const auto& c = GetParam();
  try {
    AtlasDescription::Designs(json::parse(c.description), TestPalette(), {c.name});
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
  }
}

// Each description is valid apart from the one thing its case is about, so the expected message
// cannot be hidden by another. In the last case only the width is zero, which shows that one bad
// side is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtlasDescriptionRefuses,
    ::testing::Values(
        BadDescription{"a manifest name no rule draws", kSmallAtlas, "hero_9",
                       "sprite 'hero_9' is named by a manifest but no rule draws it"},
        BadDescription{"an unknown shape", R"({"families": [{"match": "a", "shape": "blob", "size": [8, 8]}]})", "a",
                       "sprite 'a': unknown shape 'blob'"},
        BadDescription{"a colour not in the palette",
                       R"({"families": [{"match": "a", "shape": "icon", "size": [8, 8], "fill": "teal"}]})", "a",
                       "sprite 'a': colour 'teal' is not in the palette"},
        BadDescription{"a size of nothing", R"({"families": [{"match": "a", "shape": "icon", "size": [0, 8]}]})", "a",
                       "sprite 'a': size must lie in 1..1024"}));

TEST(SkeletonWriter, WritesEveryActorAnimationWithItsDurationInAFormTheEngineLoads) {
  // The three part colours are pure red, green and blue, so a mix-up between them cannot go
  // unnoticed. The first is the body's, hence the check for r 1 and g 0 on the body slot at the
  // end.
  const ActorLook look{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, 1.5};
  const auto skeleton = Engine::SkeletonData::Parse(SkeletonWriter::Build(look, "atlases/actors.json", TestDurations()).dump());
  EXPECT_EQ(skeleton->atlas(), "atlases/actors.json");
  // Both lists are copied into vectors of one type so that a single loop can cover them whatever
  // their lengths.
  for (const auto& names : {std::vector<std::string_view>(kRequiredAnimations.begin(), kRequiredAnimations.end()),
                            std::vector<std::string_view>(kOptionalAnimations.begin(), kOptionalAnimations.end())}) {
    for (const auto name : names) {
      const auto* animation = skeleton->FindAnimation(std::string(name));
      ASSERT_NE(animation, nullptr) << name;
      EXPECT_FLOAT_EQ(animation->duration, static_cast<float>(TestDurations().at(std::string(name)))) << name;
    }
  }
  const auto* attack = skeleton->FindAnimation("attack");
  // Exactly one event is required, so an attack that struck twice would fail as well. The check is
  // fatal because the next lines read events[0].
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_EQ(attack->events[0].name, kHitEvent);
  EXPECT_FLOAT_EQ(attack->events[0].time, 0.3f);
  // The parts are tinted per actor: the body slot carries the body colour.
  const int body = skeleton->FindSlot("body");
  // The slot index is signed and gets cast to std::size_t below, where a negative value would turn
  // into a huge index.
  ASSERT_GE(body, 0);
  EXPECT_FLOAT_EQ(skeleton->slots()[static_cast<std::size_t>(body)].color.r, 1.0f);
  EXPECT_FLOAT_EQ(skeleton->slots()[static_cast<std::size_t>(body)].color.g, 0.0f);
}

TEST(SkeletonWriter, WritesAnEffectThatPlaysOnceAndFades) {
  const auto effect = Engine::SkeletonData::Parse(
      SkeletonWriter::BuildEffect("effect_burst", {1, 0.5, 0, 1}, 80, "atlases/actors.json", 0.4).dump());
  const auto* play = effect->FindAnimation(std::string(kEffectAnimation));
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->duration, 0.4f);
  ASSERT_EQ(play->slots.size(), 1u);
  // The last colour key decides what stays visible when the animation ends, so an alpha of 0 there
  // means the effect has faded out.
  EXPECT_FLOAT_EQ(play->slots[0].color.back().value.a, 0.0f);
  const auto* fx = effect->defaultSkin()->Find(effect->FindSlot("fx"), "fx");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->sprite, "effect_burst");
  EXPECT_FLOAT_EQ(fx->width, 80.0f);
  // A duration of zero must be refused while building, before any JSON exists that could be
  // written to disk.
  EXPECT_THROW(SkeletonWriter::BuildEffect("effect_burst", {}, 80, "atlases/actors.json", 0), std::runtime_error);
}

TEST(SkeletonWriter, WritesEveryNamedAnimationOfAnEffectWithItsMotion) {
  // Width and height differ widely, 2 against 24, so swapping them or using one for both would
  // fail the size checks below.
  const EffectLook look{"effect_beam", {0.5, 0.5, 1, 1}, 2, 24};
  // This overload takes a list of animation name, motion and duration. Two animations share the
  // motion "appear" under different names and lengths, which shows that the motion is chosen by
  // its own field and not by the animation's name.
  const auto effect = Engine::SkeletonData::Parse(
      SkeletonWriter::BuildEffect(look, "atlases/actors.json",
                                  {{std::string(kEffectAnimation), "appear", 0.4},
                                   {std::string(kFreezeInAnimation), "appear", 0.3},
                                   {std::string(kThawAnimation), "vanish", 0.5},
                                   {"beam", "stretch", 0.3},
                                   {"wind", "drift", 0.8}})
          .dump());
  const auto* fx = effect->defaultSkin()->Find(effect->FindSlot("fx"), "fx");
  ASSERT_NE(fx, nullptr);
  EXPECT_FLOAT_EQ(fx->width, 2.0f);
  EXPECT_FLOAT_EQ(fx->height, 24.0f);
  // What each motion leaves shown at its end: a status that sets in stays, one that ends goes.
  const std::vector<std::pair<std::string, float>> endAlpha = {{std::string(kEffectAnimation), 1.0f},
                                                                {std::string(kFreezeInAnimation), 1.0f},
                                                                {std::string(kThawAnimation), 0.0f},
                                                                {"beam", 0.0f},
                                                                {"wind", 0.0f}};
  // The alpha of the last colour key is compared: "appear" must end at 1, while "vanish",
  // "stretch" and "drift" must end at 0.
  for (const auto& [name, alpha] : endAlpha) {
    const auto* animation = effect->FindAnimation(name);
    ASSERT_NE(animation, nullptr) << name;
    ASSERT_EQ(animation->slots.size(), 1u) << name;
    EXPECT_FLOAT_EQ(animation->slots[0].color.back().value.a, alpha) << name;
  }
  EXPECT_FLOAT_EQ(effect->FindAnimation(std::string(kThawAnimation))->duration, 0.5f);
  // The wind streams from right to left.
  const auto& wind = effect->FindAnimation("wind")->bones.at(0).translate;
  // Front and back of the track are compared for opposite signs, which takes two keys at least;
  // with one key both would be the same value.
  ASSERT_GE(wind.size(), 2u);
  EXPECT_GT(wind.front().value.x, 0.0f);
  EXPECT_LT(wind.back().value.x, 0.0f);

  // Three refusals: a motion that does not exist, a zero duration, and an effect with no
  // animations at all.
  EXPECT_THROW(SkeletonWriter::BuildEffect(look, "atlases/actors.json", {{"play", "spin", 0.3}}), std::runtime_error);
  EXPECT_THROW(SkeletonWriter::BuildEffect(look, "atlases/actors.json", {{"play", "burst", 0}}), std::runtime_error);
  EXPECT_THROW(SkeletonWriter::BuildEffect(look, "atlases/actors.json", {}), std::runtime_error);
}

TEST(SkeletonWriter, RefusesAnAnimationWithoutADuration) {
  // This is a copy, not a reference, so erasing an entry does not touch the table the other tests
  // share.
  auto durations = TestDurations();
  durations.erase("hurt");
  EXPECT_THROW(SkeletonWriter::Build({}, "atlases/actors.json", durations), std::runtime_error);
  // First the entry is absent, then it is present with the value 0. Both have to be refused, since
  // a check for presence alone would let the second through.
  durations["hurt"] = 0;
  EXPECT_THROW(SkeletonWriter::Build({}, "atlases/actors.json", durations), std::runtime_error);
}

TEST_F(MadeContentTest, SoundsDecodeAsClipsOfTheirRecipesLength) {
  const int rate = 22050;
  // The first voice ends at 0.1 s and the second runs from 0.15 to 0.25 s. The clip must last
  // until the latest end, 0.25 s, with the silent gap counted in; adding up the voice lengths
  // would give 0.2.
  const auto effect = SoundSynth::Effect(json::parse(R"({"voices": [
      {"wave": "sine", "from": 440, "length": 0.1},
      {"wave": "noise", "from": 0, "start": 0.15, "length": 0.1, "volume": 0.3}]})"), rate);
  // Two steps a beat at 120 beats a minute: a quarter second a step, eight steps.
  const auto music = SoundSynth::Music(json::parse(R"({"bpm": 120, "stepsPerBeat": 2, "tracks": [
      {"wave": "square", "notes": "C4 . E4 . G4 . C5 ."}, {"wave": "noise", "notes": "x x"}]})"), rate);
  WavFile::Write((folder_ / "effect.wav").string(), effect, rate);
  WavFile::Write((folder_ / "music.wav").string(), music, rate);

  const auto clip = Engine::AudioClip::DecodeWav("effect", ReadFile(folder_ / "effect.wav"));
  EXPECT_EQ(clip->sampleRate(), rate);
  EXPECT_EQ(clip->channels(), 1);
  // The tolerance is two samples, room for rounding when start and length are turned into sample
  // counts.
  EXPECT_NEAR(clip->length(), 0.25f, 2.0f / rate);
  const auto loop = Engine::AudioClip::DecodeWav("music", ReadFile(folder_ / "music.wav"));
  // Eight steps of 0.25 s make 2 s. The noise track has just two steps, so the longest track sets
  // the length.
  EXPECT_NEAR(loop->length(), 2.0f, 1.0f / rate);
  float peak = 0;
  for (float s : loop->samples()) peak = std::max(peak, std::abs(s));
  // The lower bound rules out a silent clip, which would pass the length checks. The upper bound
  // holds the mix of both tracks within full scale.
  EXPECT_GT(peak, 0.05f);
  EXPECT_LE(peak, 1.0f);
}

TEST(SoundSynth, ReadsNoteNamesAndRefusesBadOnes) {
  const std::vector<std::pair<std::string, double>> notes = {{"A4", 440.0}, {"A5", 880.0}, {"A3", 220.0},
                                                             {"C4", 261.63}, {"F#3", 185.0}, {"Bb2", 116.54}};
  // The values follow equal temperament around A4 = 440 Hz: an octave doubles or halves, and C4
  // lies nine semitones below A4, so 440 * 2^(-9/12) = 261.63. The table is rounded to two
  // decimals, hence the tolerance of 0.01.
  for (const auto& [note, hz] : notes) EXPECT_NEAR(SoundSynth::NoteFrequency(note), hz, 0.01) << note;
  // Covers an empty name, a letter outside A to G, a missing octave with and without a sharp, and
  // a digit too many. "x" is refused here although the noise track above uses it as a step, so
  // noise steps cannot be read through this function.
  for (const char* bad : {"", "H4", "A", "A#", "C44", "x"}) {
    EXPECT_THROW(SoundSynth::NoteFrequency(bad), std::runtime_error) << bad;
  }
  EXPECT_THROW(SoundSynth::Effect(json::parse(R"({"voices": [{"wave": "hum", "from": 1, "length": 1}]})"), 8000),
               std::runtime_error);
  EXPECT_THROW(SoundSynth::Effect(json::parse(R"({"voices": []})"), 8000), std::runtime_error);
}

// The real content made whole: the checker finds every named sprite, skeleton, animation and sound.
TEST_F(MadeContentTest, TheRealContentHasEverythingItsManifestsName) {
  // Reads the project's content folder and writes to the temporary one, so the source tree is not
  // the place the results go.
  ContentMaker::MakeAll(CLAWRUN_SOURCE_CONTENT_DIR, folder_.string());
  ContentSet content;
  const Manifests manifests = Manifests::Read(fs::path(CLAWRUN_SOURCE_CONTENT_DIR) / "manifests");
  // Names from a manifest that did not read would be absent from the set, and the checker would
  // have nothing to report about them.
  EXPECT_TRUE(manifests.errors.empty());
  for (const char* kind : {"sprites", "skeletons", "effects", "sounds", "backgrounds"}) {
    for (const auto& name : manifests.Names(kind)) {
      content.AddManifestEntry(kind, name);
    }
    // An empty kind would let the test pass without checking anything of that kind.
    EXPECT_FALSE(content.Manifest(kind).empty()) << kind;
  }
  Report report;
  CheckMadeAssets(content, report);
  // Adds a failure for each error and carries on, so one run lists everything that is missing.
  for (const auto& e : report.Errors()) ADD_FAILURE() << e;
}

// The maker makes nothing from manifests it cannot read whole, and names the file at fault.
struct UnreadManifest {
  const char* what;
  const char* file;  // under the source folder
  const char* text;
  const char* expected;
};

TEST_F(MadeContentTest, AManifestThatDoesNotReadStopsTheMakerWithItsFile) {
  // Entries are counted from zero in the messages: in ["icon_a", 1.5] the number 1.5 is the second
  // element and is reported as entry 1.
  const std::vector<UnreadManifest> cases = {
      {"not JSON", "manifests/sounds/audio.json", "[\"win\",", "audio.json: not valid JSON"},
      {"not an array", "manifests/skeletons/battle.json", R"({"ids": [1]})",
       "battle.json: a manifest is one JSON array of names or ids"},
      {"an entry neither name nor id", "manifests/sprites/start.json", R"(["icon_a", 1.5])",
       "start.json: entry 1 is neither a name nor an id"},
      {"an atlas naming no manifest", "art/atlases/ui.json", R"({"manifests": ["gone"]})",
       "names the manifest sprites/gone.json, which does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a source folder of its own, named after the case, so the broken file of one
    // case is not read by the next.
    const fs::path source = folder_ / c.what;
    fs::create_directories((source / c.file).parent_path());
    std::ofstream(source / c.file) << c.text;
    fs::create_directories(source / "art");
    // A minimal palette that parses, so that the maker is stopped by the file under test and not
    // by a missing palette. The unnamed stream closes at the end of the statement, which puts the
    // text on disk before MakeAll reads it.
    std::ofstream(source / "art" / "palette.json") << R"({"colors": {}, "lists": {}})";
    try {
      ContentMaker::MakeAll(source.string(), (folder_ / "out").string());
      // ADD_FAILURE does not leave the function as FAIL would, so the remaining cases still run.
      ADD_FAILURE() << "the maker ran";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// A small made set (one sprite, one skeleton with its parts, one sound) and one fault in it.
struct MissingAsset {
  const char* what;
  // Called after the small set is complete. It plants the fault either by changing files under the
  // folder or by adding a manifest name that nothing was made for.
  std::function<void(const fs::path& folder, ContentSet& content)> edit;
  const char* expected;
};

// GoogleTest finds this by argument type and prints the case by its description; without it the
// struct would appear as a dump of bytes.
void PrintTo(const MissingAsset& c, std::ostream* os) { *os << c.what; }

// The parameter comes in through WithParamInterface, so the same fixture serves the plain test of
// the untouched set and the parameterized ones. GetParam may be used only in the TEST_P.
class CheckerFindsMissing : public MadeContentTest, public ::testing::WithParamInterface<MissingAsset> {
 protected:
  void MakeSmallSet(ContentSet& content) {
    const std::set<std::string> names = {"icon_1"};
    auto description = json::parse(kSmallAtlas);
    // The parts that the skeleton and the effect draw are added under "sprites", where they are
    // drawn without being asked for. That is why the set of names holds icon_1 alone.
    for (const char* part :
         {SkeletonWriter::kBodySprite, SkeletonWriter::kHeadSprite, SkeletonWriter::kLimbSprite, "effect_burst"}) {
      description["sprites"][part] = {{"shape", "panel"}, {"size", {16, 16}}};
    }
    // The atlas is written as "actors", the same name the skeletons below are given as their
    // atlas. If the two differ, the part sprites are not found.
    AtlasBuilder::Write(AtlasDescription::Designs(description, TestPalette(), names),
                        (folder_ / ContentPaths::AtlasFolder).string(), "actors");
    // An output stream does not create folders, and without this the writes below would fail
    // silently because the streams are not checked.
    fs::create_directories(folder_ / "skeletons");
    std::ofstream(folder_ / ContentPaths::SkeletonPath("101"))
        << SkeletonWriter::Build({}, ContentPaths::AtlasPath("actors"), TestDurations()).dump();
    std::ofstream(folder_ / ContentPaths::SkeletonPath("effect_hit"))
        << SkeletonWriter::BuildEffect("effect_burst", {}, 64, ContentPaths::AtlasPath("actors"), 0.3).dump();
    fs::create_directories(folder_ / "sounds");
    // 800 samples at 8000 a second are a tenth of a second of sound, enough for a clip that
    // decodes.
    WavFile::Write((folder_ / ContentPaths::SoundPath("coin")).string(), std::vector<float>(800, 0.5f), 8000);
    content.AddManifestEntry("sprites", "icon_1");
    content.AddManifestEntry("skeletons", "101");
    content.AddManifestEntry("effects", "effect_hit");
    content.AddManifestEntry("sounds", "coin");
  }
};

// The baseline for the fault cases: as the set gives no errors when untouched, an error in a case
// below comes from its edit.
TEST_F(CheckerFindsMissing, NothingInTheSmallSetAsMade) {
  ContentSet content;
  MakeSmallSet(content);
  Report report;
  CheckMadeAssets(content, report);
  EXPECT_EQ(report.ErrorCount(), 0u) << (report.Errors().empty() ? "" : report.Errors()[0]);
}

TEST_P(CheckerFindsMissing, TheFault) {
  const auto& c = GetParam();
  ContentSet content;
  MakeSmallSet(content);
  c.edit(folder_, content);
  Report report;
  CheckMadeAssets(content, report);
  bool found = false;
  std::string listing;
  for (const auto& e : report.Errors()) {
    // One matching error is enough. A single fault may bring further errors with it, and these are
    // listed on failure but do not fail the test.
    found = found || e.find(c.expected) != std::string::npos;
    listing += e + "\n";
  }
  EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among:\n" << listing;
}

void RewriteSkeleton(const fs::path& folder, const std::function<void(json&)>& edit) {
  // The file is read and parsed completely before it is opened for writing, because opening it
  // that way empties it.
  auto skeleton = json::parse(ReadFile(folder / ContentPaths::SkeletonPath("101")));
  edit(skeleton);
  std::ofstream(folder / ContentPaths::SkeletonPath("101")) << skeleton.dump();
}

// The edits fall into two groups: a manifest name added without its file, and a made file changed
// while its name stays. The numbers depend on the durations at the top: a hit at 0.9 lies past the
// attack's 0.6, and a death of 12 replaces 0.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckerFindsMissing,
    ::testing::Values(
        MissingAsset{"a sprite no atlas holds", [](const fs::path&, ContentSet& c) { c.AddManifestEntry("sprites", "icon_2"); },
                     "sprite 'icon_2' is in no atlas"},
        MissingAsset{"a skeleton not made",
                     [](const fs::path&, ContentSet& c) { c.AddManifestEntry("skeletons", "102"); },
                     "skeleton 102 is missing (skeletons/102.json)"},
        MissingAsset{"a skeleton without its death",
                     [](const fs::path& f, ContentSet&) { RewriteSkeleton(f, [](json& s) { s["animations"].erase("death"); }); },
                     "skeleton 101 lacks the animation 'death'"},
        MissingAsset{"an animation of no length",
                     [](const fs::path& f, ContentSet&) {
                       RewriteSkeleton(f, [](json& s) { s["animations"]["walk"] = {{"duration", 0}}; });
                     },
                     "skeleton 101: animation 'walk' lasts no time"},
        MissingAsset{"a skeleton part the atlas lacks",
                     [](const fs::path& f, ContentSet&) {
                       RewriteSkeleton(f, [](json& s) { s["skins"]["default"]["body"]["body"]["sprite"] = "nobody"; });
                     },
                     "skeleton 101: sprite 'nobody' is not in atlases/actors.json"},
        MissingAsset{"a skeleton without its born",
                     [](const fs::path& f, ContentSet&) {
                       RewriteSkeleton(f, [](json& s) { s["animations"].erase("born"); });
                     },
                     "skeleton 101 lacks the animation 'born'"},
        MissingAsset{"an attack without its hit",
                     [](const fs::path& f, ContentSet&) {
                       RewriteSkeleton(f, [](json& s) { s["animations"]["attack"].erase("events"); });
                     },
                     "skeleton 101: animation 'attack' has no 'hit' event inside it"},
        MissingAsset{"a hit after the attack's end",
                     [](const fs::path& f, ContentSet&) {
                       RewriteSkeleton(f, [](json& s) { s["animations"]["attack"]["events"][0]["time"] = 0.9; });
                     },
                     "skeleton 101: animation 'attack' has no 'hit' event inside it"},
        MissingAsset{"an animation the fight would wait on for long",
                     [](const fs::path& f, ContentSet&) {
                       RewriteSkeleton(f, [](json& s) { s["animations"]["death"]["duration"] = 12; });
                     },
                     "skeleton 101: animation 'death' lasts longer than"},
        MissingAsset{"a freeze effect that cannot thaw",
                     [](const fs::path& f, ContentSet& c) {
                       const auto thawless =
                           SkeletonWriter::BuildEffect("effect_burst", {}, 64, ContentPaths::AtlasPath("actors"), 0.3);
                       std::ofstream(f / ContentPaths::SkeletonPath(std::string(kFreezeEffect))) << thawless.dump();
                       c.AddManifestEntry("effects", std::string(kFreezeEffect));
                     },
                     "skeleton effect_freeze lacks the animation 'freeze_in'"},
        MissingAsset{"an effect not made",
                     [](const fs::path&, ContentSet& c) { c.AddManifestEntry("effects", "effect_gone"); },
                     "skeleton effect_gone is missing (skeletons/effect_gone.json)"},
        MissingAsset{"a sound not made", [](const fs::path&, ContentSet& c) { c.AddManifestEntry("sounds", "win"); },
                     "sound 'win' is missing (sounds/win.wav)"},
        MissingAsset{"a sound that is no WAV",
                     [](const fs::path& f, ContentSet&) { std::ofstream(f / ContentPaths::SoundPath("coin")) << "not a wave"; },
                     "sound 'coin' does not decode"}),
    [](const ::testing::TestParamInfo<MissingAsset>& info) {
      // GoogleTest accepts only letters, digits and underscores in a case name, so "a sound that
      // is no WAV" becomes "a_sound_that_is_no_WAV". The results must also be unique, so two
      // descriptions may not differ in punctuation alone.
      std::string name = info.param.what;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace
