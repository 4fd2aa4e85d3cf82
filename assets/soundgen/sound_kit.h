// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The building blocks the game's cues are synthesised from, and the measures
// every cue is held to (loudness, peak, ends). Samples are doubles in -1..1
// at one rate; a WAV file stores them as 16-bit mono.
namespace SoundKit {

using Samples = std::vector<double>;

inline constexpr double Pi = 3.14159265358979323846;

// Samples in a length of milliseconds at rate.
int FramesFor(int rate, double ms);

// An oscillator: a sine whose frequency follows a function of time, so sweeps
// and glides keep their phase.
template <typename FrequencyAt>
Samples Sine(int rate, int frames, FrequencyAt frequencyAt, double phase = 0)
{
    Samples out(frames);
    for (int i = 0; i < frames; ++i) {
        out[i] = std::sin(phase);
        phase += 2 * Pi * frequencyAt(double(i) / rate) / rate;
    }
    return out;
}

Samples Tone(int rate, int frames, double hz);
// Two-operator FM: a carrier modulated by ratio x carrier at index (a bell or
// a brass edge), the index decaying with time constant indexDecayS.
Samples Fm(int rate, int frames, double carrierHz, double ratio, double index, double indexDecayS);
// White noise from a fixed seed: the same cue on every build.
Samples Noise(int frames, std::uint32_t seed);

// Envelopes (multiplied in place).
void AttackDecay(Samples &s, int rate, double attackMs, double decayS);
void Adsr(Samples &s, int rate, double attackMs, double decayMs, double sustain, double releaseMs);
// Raised-cosine fades at both ends: no click where a cue starts or stops.
void FadeEnds(Samples &s, int rate, double inMs, double outMs);

// Filters (state-variable, 12 dB per octave).
void LowPass(Samples &s, int rate, double hz, double q = 0.707);
void HighPass(Samples &s, int rate, double hz, double q = 0.707);
void BandPass(Samples &s, int rate, double hz, double q);

// A small room: four combs and two all-passes, mixed in at wet.
void Reverb(Samples &s, int rate, double wet, double roomS = 1.2);

// Adds source into target starting at frame at, scaled by gain.
void Mix(Samples &target, const Samples &source, int at = 0, double gain = 1);
void Scale(Samples &s, double gain);
// A loop whose end flows into its start: the last fadeMs crossfade into the
// first, and the result is that much shorter.
Samples MakeLoop(const Samples &s, int rate, double fadeMs);

// Integrated loudness (LUFS) of a mono signal, K-weighted and gated; a signal
// shorter than one 400 ms block is measured as one block.
double Loudness(const Samples &s, int rate);
double PeakDb(const Samples &s);
double Mean(const Samples &s);

// 16-bit mono WAV.
bool WriteWav(const std::string &path, const Samples &s, int rate);
// Reads a 16-bit PCM WAV (mono or the mean of its channels); false if the
// file is not one.
bool ReadWav(const std::string &path, Samples &s, int &rate);

} // namespace SoundKit
