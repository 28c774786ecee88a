#pragma once
// Synthesises the game's sounds from the recipes of content/art/sounds.json with a few
// oscillators and a short-attack, curved-decay envelope. An effect is a list of voices:
//   { "voices": [ { "wave": "sine", "from": 880, "to": 440, "start": 0, "length": 0.1, "volume": 0.5 } ] }
// ("wave": sine, square, triangle, saw or noise; "to" defaults to "from"); it lasts until its
// last voice ends. A music loop is a grid of note names, one per step ("." rests):
//   { "bpm": 110, "stepsPerBeat": 2, "tracks": [ { "wave": "triangle", "volume": 0.3, "notes": "C4 . E4 G4" } ] }
// and lasts exactly its steps, with the tails of late notes wrapped to the start so it loops
// without a click.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Maker {

class SoundSynth {
 public:
  // Mono samples in [-1, 1]; throws on an unknown wave or note, or an empty recipe.
  static std::vector<float> Effect(const nlohmann::json& recipe, int sampleRate);
  static std::vector<float> Music(const nlohmann::json& recipe, int sampleRate);
  // The frequency of a note name such as "A4" or "F#3"; throws on a malformed name.
  static double NoteFrequency(const std::string& note);
};

}  // namespace Maker
