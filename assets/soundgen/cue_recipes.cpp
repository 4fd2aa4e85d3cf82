// SPDX-License-Identifier: GPL-3.0-or-later
// The recipes of the game's cues: sine and FM tones under envelopes, filtered
// noise and a little reverb, each cut to its exact length.
#include "cue_recipes.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace SoundKit;

namespace CueRecipes {

namespace {

constexpr int Rate = CueSampleRate;

int F(double ms)
{
    return FramesFor(Rate, ms);
}

double Note(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A struck bell or chime: FM with an inharmonic ratio, the brightness dying
// faster than the tone.
Samples Bell(double hz, double ms, double decayS, double ratio = 3.5, double index = 2.0)
{
    Samples s = Fm(Rate, F(ms), hz, ratio, index, decayS * 0.4);
    AttackDecay(s, Rate, 2, decayS);
    return s;
}

// A brass-like note: harmonic FM, a soft attack and a held body.
Samples Brass(double hz, double ms, double index = 2.5)
{
    Samples s = Fm(Rate, F(ms), hz, 1.0, index, 0.6);
    Adsr(s, Rate, 25, 120, 0.7, std::min(ms / 2, 180.0));
    return s;
}

// A low drum: a sine that falls in pitch, with a breath of noise.
Samples Thud(double hz, double ms, double decayS, std::uint32_t seed)
{
    Samples s = Sine(Rate, F(ms), [hz](double t) { return hz * (1 + 1.5 * std::exp(-t / 0.03)); });
    AttackDecay(s, Rate, 1, decayS);
    Samples noise = Noise(F(ms), seed);
    LowPass(noise, Rate, 400);
    AttackDecay(noise, Rate, 1, decayS / 3);
    Mix(s, noise, 0, 0.5);
    return s;
}

// A one-shot ends fully at rest: short fades in, a longer fade out for any
// reverb still ringing at the cut.
void FinishOneShot(Samples &s, double outMs = 120)
{
    FadeEnds(s, Rate, 5, outMs);
}

// A loop of exactly period frames: render(frames) makes three periods of
// content that repeats; the middle one, its filters and reverb settled, joins
// its own start without a seam.
Samples Periodic(int period, const std::function<Samples(int)> &render)
{
    const Samples three = render(3 * period);
    return Samples(three.begin() + period, three.begin() + 2 * period);
}

// Short hits placed every step frames over a length, for periodic loops.
void Pulse(Samples &target, const Samples &hit, int step, double gain)
{
    for (int at = 0; at < int(target.size()); at += step)
        Mix(target, hit, at, gain);
}

Samples GameStart()
{
    const int length = F(2600);
    Samples s(length, 0.0);
    Mix(s, Thud(50, 1500, 0.5, 11), 0, 0.9);
    const int notes[] = {57, 64, 69, 72, 76};
    for (int i = 0; i < 5; ++i)
        Mix(s, Brass(Note(notes[i]), 2400 - 160 * i), F(160 * i), 0.22);
    Mix(s, Bell(Note(88), 1400, 0.5), F(800), 0.12);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 500);
    return s;
}

Samples Question()
{
    Samples s(F(1100), 0.0);
    Mix(s, Thud(55, 900, 0.3, 21), 0, 0.8);
    Samples swoosh = Noise(F(500), 22);
    BandPass(swoosh, Rate, 2500, 1.5);
    Adsr(swoosh, Rate, 300, 50, 0.6, 150);
    Mix(s, swoosh, 0, 0.25);
    Mix(s, Bell(Note(76), 900, 0.35), F(40), 0.3);
    Mix(s, Bell(Note(83), 800, 0.3), F(140), 0.25);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 250);
    return s;
}

// The bed under a question: a drone and a pulse, faster and darker as the
// stakes grow. Every tone repeats a whole number of times per loop.
Samples Bed(double rootHz, int pulsesPerLoop, double tension)
{
    const int period = F(4000);
    // A whole number of cycles in the loop's four seconds.
    const auto periodic = [](double hz) { return std::round(hz * 4) / 4; };
    return Periodic(period, [&](int frames) {
        Samples s = Tone(Rate, frames, periodic(rootHz));
        Mix(s, Tone(Rate, frames, periodic(rootHz * 2 + 0.5)), 0, 0.35);
        // A fifth or a tritone above, the tenser the closer.
        Mix(s, Tone(Rate, frames, periodic(rootHz * (tension > 0.5 ? 1.414 : 1.5))), 0, 0.15 + 0.15 * tension);
        Scale(s, 0.3);
        // A slow swell over the whole loop.
        for (int i = 0; i < frames; ++i)
            s[i] *= 0.8 + 0.2 * std::sin(2 * Pi * i / period);
        Samples beat = Thud(rootHz, 300, 0.12, 31);
        Pulse(s, beat, period / pulsesPerLoop, 0.6);
        if (tension > 0) {
            Samples hat = Noise(F(60), 32);
            HighPass(hat, Rate, 7000);
            AttackDecay(hat, Rate, 1, 0.015);
            FadeEnds(hat, Rate, 0, 10);
            Pulse(s, hat, period / (pulsesPerLoop * 2), 0.15 * tension);
        }
        LowPass(s, Rate, 2500);
        Reverb(s, Rate, 0.2);
        return s;
    });
}

Samples AnswerChosen()
{
    Samples s(F(450), 0.0);
    Mix(s, Thud(70, 400, 0.1, 41), 0, 0.9);
    Samples pluck = Fm(Rate, F(400), Note(69), 2.0, 1.5, 0.05);
    AttackDecay(pluck, Rate, 2, 0.12);
    Mix(s, pluck, 0, 0.3);
    Reverb(s, Rate, 0.15, 0.5);
    FinishOneShot(s, 80);
    return s;
}

Samples Right()
{
    Samples s(F(1400), 0.0);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Mix(s, Bell(Note(notes[i]), 1300 - 90 * i, 0.5, 2.0, 1.2), F(90 * i), 0.25);
    Mix(s, Brass(Note(60), 1200, 1.5), 0, 0.15);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 300);
    return s;
}

Samples Wrong()
{
    Samples s(F(1900), 0.0);
    for (const double detune : {1.0, 1.012}) {
        Samples fall = Sine(Rate, F(1500), [detune](double t) { return detune * (330 * std::exp(-t * 0.9)); });
        Samples edge = fall;
        for (std::size_t i = 0; i < edge.size(); ++i)
            edge[i] = std::tanh(3 * fall[i]);
        Adsr(edge, Rate, 20, 200, 0.6, 400);
        LowPass(edge, Rate, 1500);
        Mix(s, edge, 0, 0.2);
    }
    Mix(s, Thud(45, 1200, 0.4, 51), F(350), 1.0);
    Reverb(s, Rate, 0.25);
    FinishOneShot(s, 300);
    return s;
}

Samples TakeMoney()
{
    Samples s(F(1800), 0.0);
    const int chord[] = {55, 59, 62, 67};
    for (const int n : chord)
        Mix(s, Brass(Note(n), 1600, 1.2), 0, 0.12);
    const int coins[] = {91, 88, 93, 86, 95, 89};
    for (int i = 0; i < 6; ++i)
        Mix(s, Bell(Note(coins[i]), 500, 0.15, 1.41, 3.0), F(70 + 110 * i), 0.12);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 300);
    return s;
}

Samples Tick()
{
    Samples s = Fm(Rate, F(120), 1800, 1.41, 2.0, 0.01);
    AttackDecay(s, Rate, 0.5, 0.02);
    Samples click = Noise(F(120), 61);
    BandPass(click, Rate, 3000, 2);
    AttackDecay(click, Rate, 0.5, 0.006);
    Mix(s, click, 0, 0.4);
    FinishOneShot(s, 30);
    return s;
}

Samples TimeOut()
{
    Samples s(F(1600), 0.0);
    Mix(s, Bell(110, 1600, 0.8, 1.4, 5.0), 0, 0.5);
    Samples drop = Sine(Rate, F(900), [](double t) { return 220 * std::exp(-t * 1.2); });
    Adsr(drop, Rate, 10, 100, 0.5, 300);
    Mix(s, drop, 0, 0.3);
    Mix(s, Thud(40, 800, 0.3, 71), 0, 0.6);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 300);
    return s;
}

Samples FiftyFifty()
{
    Samples s(F(1000), 0.0);
    Samples up = Sine(Rate, F(800), [](double t) { return 200 * std::pow(10.0, t / 0.8); });
    Samples down = Sine(Rate, F(800), [](double t) { return 2000 * std::pow(10.0, -t / 0.8); });
    Adsr(up, Rate, 30, 100, 0.8, 200);
    Adsr(down, Rate, 30, 100, 0.8, 200);
    Mix(s, up, 0, 0.3);
    Mix(s, down, 0, 0.3);
    Samples air = Noise(F(800), 81);
    HighPass(air, Rate, 3000);
    Adsr(air, Rate, 400, 100, 0.5, 300);
    Mix(s, air, 0, 0.15);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 200);
    return s;
}

Samples PhoneRing()
{
    Samples s(F(2400), 0.0);
    // Two bursts of a bell struck twenty times a second.
    for (const int start : {0, 600}) {
        Samples ring = Tone(Rate, F(400), 1000);
        Mix(ring, Tone(Rate, F(400), 1250), 0, 0.7);
        for (std::size_t i = 0; i < ring.size(); ++i)
            ring[i] *= 0.6 + 0.4 * std::sin(2 * Pi * 20 * double(i) / Rate);
        FadeEnds(ring, Rate, 8, 30);
        Mix(s, ring, F(start), 0.35);
    }
    Reverb(s, Rate, 0.15, 0.6);
    FinishOneShot(s, 200);
    return s;
}

// A dialled digit: its row and column tones, equally loud.
Samples Dtmf(int digit)
{
    const double rows[] = {697, 770, 852, 941};
    const double columns[] = {1209, 1336, 1477};
    const int row = digit == 0 ? 3 : (digit - 1) / 3;
    const int column = digit == 0 ? 1 : (digit - 1) % 3;
    Samples s = Tone(Rate, F(160), rows[row]);
    Mix(s, Tone(Rate, F(160), columns[column]));
    Scale(s, 0.4);
    FadeEnds(s, Rate, 5, 10);
    return s;
}

Samples PhoneTick()
{
    Samples s = Tone(Rate, F(100), 2400);
    AttackDecay(s, Rate, 0.5, 0.02);
    FinishOneShot(s, 20);
    return s;
}

// Many voices far off: bands of noise swelling and fading at unrelated rates.
Samples Audience()
{
    const int period = F(4000);
    const int fade = F(600);
    Samples s(period + fade, 0.0);
    const double centres[] = {350, 520, 760, 1100};
    for (int v = 0; v < 4; ++v) {
        Samples band = Noise(int(s.size()), 91 + v);
        BandPass(band, Rate, centres[v], 3);
        for (std::size_t i = 0; i < band.size(); ++i) {
            const double t = double(i) / Rate;
            band[i] *= 0.6 + 0.4 * std::sin(2 * Pi * (2.3 + 0.7 * v) * t + v) * std::sin(2 * Pi * 0.31 * t + v);
        }
        Mix(s, band, 0, 0.5);
    }
    LowPass(s, Rate, 2000);
    Reverb(s, Rate, 0.35);
    return MakeLoop(s, Rate, 600);
}

Samples Guaranteed()
{
    Samples s(F(2200), 0.0);
    const int run[] = {67, 69, 71};
    for (int i = 0; i < 3; ++i)
        Mix(s, Brass(Note(run[i]), 160), F(110 * i), 0.25);
    const int chord[] = {60, 64, 67, 72};
    for (const int n : chord)
        Mix(s, Brass(Note(n), 1800), F(330), 0.16);
    Mix(s, Bell(Note(84), 1500, 0.6), F(330), 0.15);
    Reverb(s, Rate, 0.3);
    FinishOneShot(s, 400);
    return s;
}

Samples Million()
{
    Samples s(F(4200), 0.0);
    // A call of three short notes and a long one, then the chord.
    const struct { int note; int at; int ms; } call[] = {
        {67, 0, 140}, {67, 180, 140}, {67, 360, 140}, {72, 540, 700}, {71, 1300, 200}, {72, 1540, 200},
    };
    for (const auto &n : call) {
        Mix(s, Brass(Note(n.note), n.ms, 3.0), F(n.at), 0.3);
        Mix(s, Brass(Note(n.note - 12), n.ms, 2.0), F(n.at), 0.15);
    }
    const int chord[] = {48, 60, 64, 67, 72, 76};
    for (const int n : chord)
        Mix(s, Brass(Note(n), 2400, 2.5), F(1780), 0.12);
    Samples cymbal = Noise(F(2400), 101);
    HighPass(cymbal, Rate, 5000);
    AttackDecay(cymbal, Rate, 2, 0.7);
    Mix(s, cymbal, F(1780), 0.2);
    Mix(s, Thud(45, 1500, 0.5, 102), F(1780), 0.6);
    Reverb(s, Rate, 0.35, 1.8);
    FinishOneShot(s, 600);
    return s;
}

Samples TopFive()
{
    Samples s(F(2000), 0.0);
    const int notes[] = {88, 84, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i)
        Mix(s, Bell(Note(notes[i]), 1800 - 120 * i, 0.6, 2.0, 1.5), F(120 * i), 0.2);
    Reverb(s, Rate, 0.35);
    FinishOneShot(s, 400);
    return s;
}

} // namespace

Samples Render(Cue cue)
{
    switch (cue) {
    case Cue::GameStart: return GameStart();
    case Cue::Question: return Question();
    case Cue::BedCalm: return Bed(55, 4, 0);
    case Cue::BedTense: return Bed(49, 8, 0.5);
    case Cue::BedFinal: return Bed(46.25, 16, 1);
    case Cue::AnswerChosen: return AnswerChosen();
    case Cue::Right: return Right();
    case Cue::Wrong: return Wrong();
    case Cue::TakeMoney: return TakeMoney();
    case Cue::Tick: return Tick();
    case Cue::TimeOut: return TimeOut();
    case Cue::FiftyFifty: return FiftyFifty();
    case Cue::PhoneRing: return PhoneRing();
    case Cue::Dtmf0: case Cue::Dtmf1: case Cue::Dtmf2: case Cue::Dtmf3: case Cue::Dtmf4:
    case Cue::Dtmf5: case Cue::Dtmf6: case Cue::Dtmf7: case Cue::Dtmf8: case Cue::Dtmf9:
        return Dtmf(int(cue) - int(Cue::Dtmf0));
    case Cue::PhoneTick: return PhoneTick();
    case Cue::Audience: return Audience();
    case Cue::Guaranteed: return Guaranteed();
    case Cue::Million: return Million();
    case Cue::TopFive: return TopFive();
    }
    return {};
}

bool Finish(Cue cue, Samples &out, std::string &why)
{
    out = Render(cue);
    const CueInfo &info = InfoOf(cue);
    if (int(out.size()) != F(info.DurationMs)) {
        why = std::string(info.Name) + ": rendered " + std::to_string(out.size()) + " frames";
        return false;
    }
    // No offset: the mean taken out before the level is set.
    const double mean = Mean(out);
    for (double &v : out)
        v -= mean;
    if (!info.Loops && !out.empty()) {
        out.front() = 0;
        out.back() = 0;
    }
    const double gain = std::pow(10.0, (TargetLufs - Loudness(out, Rate)) / 20);
    Scale(out, gain);
    if (PeakDb(out) > PeakLimitDb) {
        why = std::string(info.Name) + ": peak " + std::to_string(PeakDb(out)) + " dBFS at " +
              std::to_string(TargetLufs) + " LUFS";
        return false;
    }
    return true;
}

} // namespace CueRecipes
