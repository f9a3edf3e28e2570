/*
 * Turns the riff into a time-sorted list of pluck and release actions, one per string, then
 * renders frame by frame. Actions due by each frame are applied to their strings, all six strings
 * are summed, and the sum goes through the body filter. Afterwards the tail is faded and the whole
 * is scaled to the peak. One generator from the seed feeds the pluck noise and a second feeds the
 * velocities, so draws from one never shift the other's sequence.
 */
#include "tools/phrase/PhraseSynth.h"

#include <algorithm>
#include <cmath>

#include "tools/phrase/BodyFilter.h"
#include "tools/phrase/NoiseGenerator.h"
#include "tools/phrase/PluckedString.h"
#include "tools/phrase/Riff.h"

namespace {

// Playing: a downstroke reaches the next string this much later; how long
// notes ring; where the pick strikes (a fraction from the bridge).
constexpr double kStrumSeconds = 0.007;
constexpr double kRingSeconds = 3.0;
constexpr double kMutedSeconds = 0.12;
constexpr double kReleaseSeconds = 0.05;
constexpr double kPickPosition = 0.13;
constexpr double kMutedPickPosition = 0.09;
constexpr double kFadeOutSeconds = 0.03;

// One thing that happens to one string at one sample.
struct Action {
  long sample;
  int string;
  bool pluck;
  double frequency;
  double velocity;
  double pickPosition;
  double decaySeconds;
};

// MIDI 69 is 440 Hz and each semitone is a factor of 2^(1/12). For example, the open low E, 40,
// gives 440·2^(-29/12), about 82.4 Hz.
double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

void AddEvent(const RiffEvent& event, double secondsPerBeat, double sampleRate,
              NoiseGenerator& humanise, std::vector<Action>& actions) {
  // A power chord covers the event's string and the next two, the upper two two frets higher,
  // struck 7 ms apart: at beat 0 that is plucks at 0, 7 and 14 ms.
  const int strings = event.powerChord ? 3 : 1;
  const double start = event.beat * secondsPerBeat;
  const double end = (event.beat + event.beats) * secondsPerBeat;
  for (int k = 0; k < strings; ++k) {
    const int string = event.string + k;
    const int fret = event.fret + (k == 0 ? 0 : 2);
    const double onset = start + k * kStrumSeconds;
    // A player never hits two notes equally hard.
    const double velocity = (event.palmMuted ? 0.8 : 0.95) + 0.05 * humanise.Next();
    actions.push_back(Action{std::lround(onset * sampleRate), string, true,
                             NoteFrequency(Riff::OpenStringNote(string) + fret), velocity,
                             event.palmMuted ? kMutedPickPosition : kPickPosition,
                             event.palmMuted ? kMutedSeconds : kRingSeconds});
    actions.push_back(
        Action{std::lround(end * sampleRate), string, false, 0.0, 0.0, 0.0, kReleaseSeconds});
  }
}

std::vector<Action> Schedule(const PhraseSynth::Settings& settings, NoiseGenerator& humanise) {
  const double secondsPerBeat = 60.0 / settings.tempoBpm;
  std::vector<Action> actions;
  for (const RiffEvent& event : Riff::Events()) {
    AddEvent(event, secondsPerBeat, settings.sampleRate, humanise, actions);
  }
  // At one sample a release comes before a pluck, which then sets the
  // string ringing again.
  std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
    return a.sample != b.sample ? a.sample < b.sample : !a.pluck && b.pluck;
  });
  return actions;
}

void Normalise(std::vector<double>& samples, double peakDb) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0) return;
  // The gain maps the peak to the wanted level; -6 dB puts the peak at about 0.501.
  const double gain = std::pow(10.0, peakDb / 20.0) / peak;
  for (double& s : samples) s *= gain;
}

}  // namespace

std::vector<double> PhraseSynth::Render(const Settings& settings) {
  NoiseGenerator noise(settings.seed);
  NoiseGenerator humanise(settings.seed ^ 0xA5A5A5A5A5A5A5A5ull);
  const std::vector<Action> actions = Schedule(settings, humanise);
  std::vector<PluckedString> strings(Riff::kStrings, PluckedString(settings.sampleRate));
  BodyFilter body(settings.sampleRate);

  // The length is the riff's 12 beats at the tempo: at 120 BPM and 44100 Hz that is 6 s, or 264600
  // frames.
  const long frames = std::lround(Riff::kBeats * 60.0 / settings.tempoBpm * settings.sampleRate);
  std::vector<double> out(static_cast<size_t>(frames));
  size_t next = 0;
  for (long i = 0; i < frames; ++i) {
    // next only moves forward, which relies on the sort. The final chord's releases land on sample
    // frames, which is never reached, so that chord keeps ringing.
    for (; next < actions.size() && actions[next].sample <= i; ++next) {
      const Action& a = actions[next];
      PluckedString& string = strings[static_cast<size_t>(a.string)];
      if (a.pluck) {
        string.Pluck(a.frequency, a.velocity, a.pickPosition, a.decaySeconds, noise);
      } else {
        string.Damp(a.decaySeconds);
      }
    }
    double sum = 0.0;
    for (PluckedString& string : strings) sum += string.Next();
    out[static_cast<size_t>(i)] = body.Process(sum);
  }
  // The last chord still rings at the end: fade it rather than cut it.
  const long fade = std::min(frames, std::lround(kFadeOutSeconds * settings.sampleRate));
  // The gain rises from 0 at the last sample to (fade-1)/fade at the first faded one; at 44100 Hz
  // fade is 1323 samples.
  for (long k = 0; k < fade; ++k) {
    out[static_cast<size_t>(frames - 1 - k)] *= static_cast<double>(k) / fade;
  }
  Normalise(out, settings.peakDb);
  return out;
}
