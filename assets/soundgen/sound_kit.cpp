// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_kit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <numeric>

namespace SoundKit {

int FramesFor(int rate, double ms)
{
    // Rounds to the nearest whole frame, so at 44100 frames per second 10 ms gives exactly 441
    // frames and 0.01 ms gives 0.
    return int(std::lround(rate * ms / 1000.0));
}

Samples Tone(int rate, int frames, double hz)
{
    return Sine(rate, frames, [hz](double) { return hz; });
}

// Phase modulation: the carrier's phase is pushed by a sine at carrierHz times ratio. The depth
// starts at index and falls with time constant indexDecayS (at t = indexDecayS it is index/e), so
// the sound thins towards a plain sine.
Samples Fm(int rate, int frames, double carrierHz, double ratio, double index, double indexDecayS)
{
    Samples out(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double depth = index * std::exp(-t / indexDecayS);
        out[i] = std::sin(2 * Pi * carrierHz * t + depth * std::sin(2 * Pi * carrierHz * ratio * t));
    }
    return out;
}

Samples Noise(int frames, std::uint32_t seed)
{
    Samples out(frames);
    // A zero state would stay zero forever under xorshift, so a seed of 0 is treated as 1.
    std::uint32_t x = seed ? seed : 1;
    for (double &v : out) {
        // xorshift32: enough for noise, the same on every machine.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Dividing by 2^31 and subtracting 1 maps the 32-bit state onto [-1, 1).
        v = double(x) / 2147483648.0 - 1.0;
    }
    return out;
}

void AttackDecay(Samples &s, int rate, double attackMs, double decayS)
{
    // The attack is at least one frame, so attackMs 0 gives frame 0 a gain of 0 and full level
    // from frame 1. decayS is a time constant: after decayS seconds the level is 1/e.
    const double attack = std::max(1.0, rate * attackMs / 1000.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double rise = std::min(1.0, double(i) / attack);
        s[i] *= rise * std::exp(-t / decayS);
    }
}

// The stages are counted in frames from the start, and the release from the end of the buffer. The
// release ramp multiplies whatever stage gain is there, so in a short buffer it overlaps the
// attack or decay instead of waiting for them.
void Adsr(Samples &s, int rate, double attackMs, double decayMs, double sustain, double releaseMs)
{
    const double a = rate * attackMs / 1000.0, d = rate * decayMs / 1000.0, r = rate * releaseMs / 1000.0;
    const double n = double(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        const double i = double(k);
        double g = sustain;
        if (i < a)
            g = i / a;
        else if (i < a + d)
            g = 1 - (1 - sustain) * (i - a) / d;
        // For example, with 1000 frames and r = 100, frame 950 keeps half its stage gain and the
        // last frame nearly none.
        if (i > n - r)
            g *= std::max(0.0, (n - i) / r);
        s[k] *= g;
    }
}

// Raised-cosine fades, each clamped to the buffer length. The tail fade mirrors the head, counting
// back from the last frame. The last frame is zeroed even when outMs is 0, but the first only when
// a fade-in was asked for.
void FadeEnds(Samples &s, int rate, double inMs, double outMs)
{
    const int in = std::min<int>(FramesFor(rate, inMs), int(s.size()));
    const int out = std::min<int>(FramesFor(rate, outMs), int(s.size()));
    for (int i = 0; i < in; ++i)
        s[i] *= 0.5 - 0.5 * std::cos(Pi * i / in);
    for (int i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * i / out);
    if (!s.empty())
        s.back() = 0;
    if (!s.empty() && in > 0)
        s.front() = 0;
}

namespace {

enum class Band { Low, High, Pass };

// Each input sample is run through the filter twice, which is why the frequency term divides by 2
// * rate. The filter state starts at zero on every call, and q sets the damping as 1/q.
void StateVariable(Samples &s, int rate, double hz, double q, Band band)
{
    // Chamberlin's state-variable filter, oversampled twice to stay stable
    // up to a quarter of the rate.
    const double f = 2 * std::sin(Pi * std::min(hz, rate / 4.0) / (2.0 * rate));
    const double damp = 1 / q;
    double low = 0, bandv = 0;
    for (double &v : s) {
        double high = 0;
        for (int pass = 0; pass < 2; ++pass) {
            low += f * bandv;
            high = v - low - damp * bandv;
            bandv += f * high;
        }
        // The output is the chosen state after the second pass.
        v = band == Band::Low ? low : band == Band::High ? high : bandv;
    }
}

// A second-order section with a0 taken as 1, kept in transposed form, so z1 and z2 are its only
// memory and carry over between calls to Run.
struct Biquad
{
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double Run(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

} // namespace

void LowPass(Samples &s, int rate, double hz, double q)
{
    StateVariable(s, rate, hz, q, Band::Low);
}

void HighPass(Samples &s, int rate, double hz, double q)
{
    StateVariable(s, rate, hz, q, Band::High);
}

void BandPass(Samples &s, int rate, double hz, double q)
{
    StateVariable(s, rate, hz, q, Band::Pass);
}

// Four parallel comb filters, each with a one-pole lowpass in its feedback, are averaged and then
// passed through two allpass stages in series. The result is blended with the dry signal by wet.
// The output keeps the input's length, so any tail past the last frame is dropped.
void Reverb(Samples &s, int rate, double wet, double roomS)
{
    const std::array<double, 4> combMs = {29.7, 37.1, 41.1, 43.7};
    const std::array<double, 2> allPassMs = {5.0, 1.7};
    Samples out(s.size(), 0.0);
    for (const double ms : combMs) {
        const int delay = FramesFor(rate, ms);
        // Feedback for a 60 dB fall over roomS seconds.
        const double feedback = std::pow(10.0, -3.0 * ms / 1000.0 / roomS);
        Samples line(delay, 0.0);
        int at = 0;
        double damped = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The line holds the last delay frames, so this reads what was written delay frames
            // ago before the slot is overwritten.
            const double y = line[at];
            damped = 0.7 * y + 0.3 * damped;
            line[at] = s[i] + feedback * damped;
            at = (at + 1) % delay;
            out[i] += y / combMs.size();
        }
    }
    for (const double ms : allPassMs) {
        const int delay = FramesFor(rate, ms);
        Samples line(delay, 0.0);
        int at = 0;
        for (double &v : out) {
            const double buffered = line[at];
            const double y = -0.5 * v + buffered;
            line[at] = v + 0.5 * buffered;
            at = (at + 1) % delay;
            v = y;
        }
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (1 - wet) * s[i] + wet * out[i];
}

void Mix(Samples &target, const Samples &source, int at, double gain)
{
    // Source frames falling past the target's end are dropped.
    for (std::size_t i = 0; i < source.size() && at + i < target.size(); ++i)
        target[at + i] += gain * source[i];
}

void Scale(Samples &s, double gain)
{
    for (double &v : s)
        v *= gain;
}

// Returns s.size() - fade frames. The first fade frames crossfade, with equal power, into the
// frames that followed the cut. At i = 0 the output is s[length], the original successor of the
// loop's last frame s[length - 1], so the wrap is continuous. It needs fade to be no longer than
// s.
Samples MakeLoop(const Samples &s, int rate, double fadeMs)
{
    const int fade = FramesFor(rate, fadeMs);
    const int length = int(s.size()) - fade;
    Samples out(s.begin(), s.begin() + length);
    // The tail beyond the loop's end fades out over its head as the head fades in.
    for (int i = 0; i < fade; ++i) {
        const double in = std::sin(0.5 * Pi * i / fade);
        const double outGain = std::cos(0.5 * Pi * i / fade);
        out[i] = in * s[i] + outGain * s[length + i];
    }
    return out;
}

// The signal is K-weighted, then split into 400 ms blocks stepping 100 ms (75% overlap). At 48 kHz
// that is 19200-frame blocks every 4800 frames. An input no longer than one block is measured as a
// single block.
double Loudness(const Samples &s, int rate)
{
    // K-weighting for 48 kHz: a high shelf, then a high pass.
    (void)rate;
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    Samples k(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        k[i] = highPass.Run(shelf.Run(s[i]));

    const int block = FramesFor(rate, 400);
    const int step = block / 4;
    std::vector<double> powers;
    if (int(k.size()) <= block) {
        const double sum = std::accumulate(k.begin(), k.end(), 0.0, [](double a, double v) { return a + v * v; });
        powers.push_back(k.empty() ? 0 : sum / double(k.size()));
    } else {
        for (int start = 0; start + block <= int(k.size()); start += step) {
            double sum = 0;
            for (int i = start; i < start + block; ++i)
                sum += k[i] * k[i];
            powers.push_back(sum / block);
        }
    }
    // The 1e-20 floor keeps the log finite for silent blocks.
    const auto lufs = [](double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-20)); };
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (const double p : powers) {
            if (lufs(p) > gate) {
                sum += p;
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    // Two gates: blocks at or below -70 LUFS are ignored, then only blocks above 10 LU under that
    // mean are kept. Silence after the first gate reports -120.
    const double absolute = gatedMean(-70);
    if (absolute <= 0)
        return -120;
    return lufs(gatedMean(lufs(absolute) - 10));
}

double PeakDb(const Samples &s)
{
    double peak = 0;
    for (const double v : s)
        peak = std::max(peak, std::abs(v));
    // Silence reports -240 dB because of the 1e-12 floor.
    return 20 * std::log10(std::max(peak, 1e-12));
}

double Mean(const Samples &s)
{
    return s.empty() ? 0 : std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
}

namespace {

// Little-endian: the least significant byte is written first.
void PutLe(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xff));
}

std::uint32_t GetLe(const std::string &in, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint32_t(std::uint8_t(in[at + i])) << (8 * i);
    return value;
}

} // namespace

bool WriteWav(const std::string &path, const Samples &s, int rate)
{
    std::string out = "RIFF";
    // 16-bit mono, two bytes per frame. The RIFF size counts everything after its own field: the
    // 36 header bytes that follow, plus the data.
    const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);        // PCM
    PutLe(out, 1, 2);        // one channel
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4); // bytes per second
    PutLe(out, 2, 2);        // bytes per frame
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (const double v : s) {
        // Values are clamped to [-1, 1] and scaled by 32767, so full scale lands on +32767 or
        // -32767.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutLe(out, std::uint32_t(std::int16_t(q)) & 0xffff, 2);
    }
    // Written beside the target and renamed over it: a failed write leaves
    // no half file behind for the build to embed.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file.write(out.data(), std::streamsize(out.size())) || !file.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool ReadWav(const std::string &path, Samples &s, int &rate)
{
    std::ifstream file(path, std::ios::binary);
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0)
        return false;
    int channels = 0, bits = 0;
    std::size_t at = 12;
    // Walks the chunks in order. A chunk that runs past the file fails. A data chunk met before a
    // 16-bit fmt chunk fails because bits is still 0.
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        const std::uint32_t size = GetLe(in, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > in.size())
            return false;
        if (id == "fmt " && size >= 16) {
            if (GetLe(in, body, 2) != 1)
                return false;
            channels = int(GetLe(in, body + 2, 2));
            rate = int(GetLe(in, body + 4, 4));
            bits = int(GetLe(in, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16 || channels < 1)
                return false;
            const std::size_t frames = size / (2 * channels);
            s.assign(frames, 0.0);
            for (std::size_t f = 0; f < frames; ++f) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += std::int16_t(GetLe(in, body + 2 * (f * channels + c), 2)) / 32768.0;
                // Channels are averaged into mono.
                s[f] = sum / channels;
            }
            return true;
        }
        // Chunks are padded to an even size, so an odd size skips one more byte.
        at = body + size + (size & 1);
    }
    return false;
}

} // namespace SoundKit
