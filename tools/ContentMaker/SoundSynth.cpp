/*
 * Turns JSON recipes into mono float samples by summing voices into one buffer. Effect and Music
 * both size a zeroed buffer first, then let AddVoice mix each voice in, and clamp only once
 * everything is summed. Effect drops what runs past the end, while Music wraps it round to the
 * start. Each call makes its own Noise and passes it to every voice, so the order of voices or
 * tracks decides which noise values each one gets.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Maker {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAttackSeconds = 0.004;

// A repeatable noise source: the same recipe always gives the same file.
class Noise {
 public:
  // Steps a 64-bit linear congruential generator, whose unsigned overflow is the intended modulus.
  // The top 53 bits fill a double exactly, giving [0, 1) and then [-1, 1).
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
  }

 private:
  unsigned long long state_ = 0x2545F4914F6CDD1DULL;
};

// Phase counts cycles, not radians, and only its fraction matters. Noise ignores it and draws a
// fresh value per sample.
double Oscillator(const std::string& wave, double phase, Noise& noise) {
  const double p = phase - std::floor(phase);
  if (wave == "sine") return std::sin(2 * kPi * p);
  if (wave == "square") return p < 0.5 ? 0.6 : -0.6;
  if (wave == "triangle") return 4 * std::abs(p - 0.5) - 1;
  if (wave == "saw") return (2 * p - 1) * 0.7;
  if (wave == "noise") return noise.Next();
  throw std::runtime_error("unknown wave '" + wave + "'");
}

// Adds one voice into `out` from sample `first`, wrapping past the end when `wrap` is set.
void AddVoice(std::vector<float>& out, int rate, std::size_t first, const std::string& wave, double from, double to,
              double length, double volume, bool wrap, Noise& noise) {
  const auto count = static_cast<std::size_t>(length * rate);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double progress = static_cast<double>(i) / static_cast<double>(count);
    // The linear attack avoids a click at the start. The squared decay is down to 0.25 halfway
    // through and nears zero at the end.
    const double envelope = std::min(1.0, t / kAttackSeconds) * (1 - progress) * (1 - progress);
    // Summing the phase step by step keeps the wave continuous while the pitch glides. From 880 to
    // 440, the middle sample advances by 660 / rate cycles.
    phase += (from + (to - from) * progress) / rate;
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      at %= out.size();
    }
    out[at] += static_cast<float>(Oscillator(wave, phase, noise) * envelope * volume);
  }
}

void Clamp(std::vector<float>& samples) {
  for (auto& s : samples) s = std::clamp(s, -1.0f, 1.0f);
}

}  // namespace

// Counts semitones from A4: F#3 gives 5 + 1 = 6, then (3 - 4) * 12 + 6 - 9 = -15, about 185 Hz.
double SoundSynth::NoteFrequency(const std::string& note) {
  static const std::string letters = "CDEFGAB";
  static const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
  const auto letter = note.empty() ? std::string::npos : letters.find(note[0]);
  if (letter == std::string::npos || note.size() < 2) throw std::runtime_error("note '" + note + "' is not like A4");
  int semitone = semitones[letter];
  std::size_t at = 1;
  if (note[at] == '#') ++semitone, ++at;
  else if (note[at] == 'b') --semitone, ++at;
  // Exactly one octave digit must remain, so "A10" and "Bb" both throw.
  if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) {
    throw std::runtime_error("note '" + note + "' is not like A4");
  }
  const int octave = note[at] - '0';
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<float> SoundSynth::Effect(const nlohmann::json& recipe, int sampleRate) {
  const auto& voices = recipe.at("voices");
  if (voices.empty()) throw std::runtime_error("a sound needs at least one voice");
  double end = 0;
  for (const auto& v : voices) end = std::max(end, v.value("start", 0.0) + v.at("length").get<double>());
  // The extra sample keeps the buffer non-empty even when every length is zero.
  std::vector<float> out(static_cast<std::size_t>(end * sampleRate) + 1, 0.0f);
  Noise noise;
  for (const auto& v : voices) {
    const double from = v.at("from").get<double>();
    AddVoice(out, sampleRate, static_cast<std::size_t>(v.value("start", 0.0) * sampleRate), v.at("wave").get<std::string>(), from,
             v.value("to", from), v.at("length").get<double>(), v.value("volume", 0.5), false, noise);
  }
  Clamp(out);
  return out;
}

std::vector<float> SoundSynth::Music(const nlohmann::json& recipe, int sampleRate) {
  // Seconds per step: 120 bpm with 2 steps per beat gives 0.25.
  const double step = 60.0 / recipe.at("bpm").get<double>() / recipe.value("stepsPerBeat", 2);
  std::vector<std::vector<std::string>> grids;
  std::size_t steps = 0;
  // All grids are split first because the longest one sets the loop's length. Shorter tracks are
  // not repeated to fill it.
  for (const auto& track : recipe.at("tracks")) {
    std::istringstream words(track.at("notes").get<std::string>());
    std::vector<std::string> grid;
    for (std::string word; words >> word;) grid.push_back(word);
    steps = std::max(steps, grid.size());
    grids.push_back(std::move(grid));
  }
  if (steps == 0) throw std::runtime_error("a music loop needs notes");
  std::vector<float> out(static_cast<std::size_t>(static_cast<double>(steps) * step * sampleRate), 0.0f);
  Noise noise;
  std::size_t index = 0;
  for (const auto& track : recipe.at("tracks")) {
    const auto& grid = grids[index++];
    const double hold = track.value("hold", 1.8);  // a note rings for this many steps
    for (std::size_t i = 0; i < grid.size(); ++i) {
      if (grid[i] == ".") continue;
      const bool drum = grid[i] == "x";
      const double f = drum ? 0 : NoteFrequency(grid[i]);
      // A drum hit needs no "wave" and lasts half a step, whatever the track's hold.
      AddVoice(out, sampleRate, static_cast<std::size_t>(static_cast<double>(i) * step * sampleRate),
               drum ? "noise" : track.at("wave").get<std::string>(), f, f, (drum ? 0.5 : hold) * step,
               track.value("volume", 0.3), true, noise);
    }
  }
  Clamp(out);
  return out;
}

}  // namespace Maker
