// SPDX-License-Identifier: GPL-3.0-or-later
// The cues as the build wrote them: every cue is there as 48 kHz 16-bit mono
// at its length, all at one loudness with headroom, without offset, without a
// click at either end (a loop joins its own start), and every dialled digit
// sounds its own pair of tones. The loudness meter itself is checked against
// a tone of known level, so the limits mean what they say.
#include "sound_cue.h"
#include "sound_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

using SoundKit::Samples;

std::string PathOf(const CueInfo &info)
{
    return std::string(KVIZARION_SOUND_DIR) + "/" + std::string(info.Name) + ".wav";
}

Samples Read(const CueInfo &info)
{
    Samples s;
    int rate = 0;
    EXPECT_TRUE(SoundKit::ReadWav(PathOf(info), s, rate)) << info.Name;
    EXPECT_EQ(rate, CueSampleRate) << info.Name;
    return s;
}

double Db(double amplitude)
{
    return 20 * std::log10(std::max(amplitude, 1e-12));
}

double PeakOf(const Samples &s, std::size_t from, std::size_t to)
{
    double peak = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// The strength of one frequency in a signal (Goertzel).
double Strength(const Samples &s, double hz)
{
    const double w = 2 * SoundKit::Pi * hz / CueSampleRate;
    double a = 0, b = 0;
    for (const double v : s) {
        const double c = v + 2 * std::cos(w) * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(a * a + b * b - 2 * std::cos(w) * a * b) / double(s.size());
}

TEST(SoundKit, MeasuresTheLoudnessOfAKnownTone)
{
    // A full-scale 1 kHz sine in one channel reads -3.01 LUFS; ten times
    // quieter, 20 LU lower.
    for (const double amplitude : {1.0, 0.1}) {
        Samples tone = SoundKit::Tone(CueSampleRate, CueSampleRate * 2, 1000);
        SoundKit::Scale(tone, amplitude);
        EXPECT_NEAR(SoundKit::Loudness(tone, CueSampleRate), Db(amplitude) - 3.01, 0.1);
    }
    // Silence is gated away, not measured as a level.
    EXPECT_LE(SoundKit::Loudness(Samples(CueSampleRate, 0.0), CueSampleRate), -70);
}

TEST(CueFiles, EveryCueIsWrittenAsMono16BitAtItsLength)
{
    for (const CueInfo &info : Cues) {
        std::ifstream file(PathOf(info), std::ios::binary);
        ASSERT_TRUE(file) << info.Name;
        char header[44] = {};
        file.read(header, sizeof header);
        const auto u16 = [&](int at) { return int(std::uint8_t(header[at])) | int(std::uint8_t(header[at + 1])) << 8; };
        EXPECT_EQ(u16(22), 1) << info.Name << ": channels";
        EXPECT_EQ(u16(34), 16) << info.Name << ": bits";
        const Samples s = Read(info);
        EXPECT_EQ(int(s.size()), SoundKit::FramesFor(CueSampleRate, info.DurationMs)) << info.Name;
    }
}

TEST(CueFiles, AllAreEquallyLoudWithHeadroomAndNoOffset)
{
    double quietest = 0, loudest = -200;
    for (const CueInfo &info : Cues) {
        const Samples s = Read(info);
        const double lufs = SoundKit::Loudness(s, CueSampleRate);
        quietest = std::min(quietest, lufs);
        loudest = std::max(loudest, lufs);
        EXPECT_LE(SoundKit::PeakDb(s), -1.0) << info.Name;
        EXPECT_LT(std::abs(SoundKit::Mean(s)), 1e-3) << info.Name << ": offset";
    }
    EXPECT_LE(loudest - quietest, 2.0) << "from " << quietest << " to " << loudest << " LUFS";
}

TEST(CueFiles, NoClickAtEitherEnd)
{
    const std::size_t halfMs = CueSampleRate / 2000;
    for (const CueInfo &info : Cues) {
        const Samples s = Read(info);
        ASSERT_GT(s.size(), 4 * halfMs) << info.Name;
        if (info.Loops) {
            // The jump from its end back to its start is no larger than the
            // steps within it.
            double largestStep = 0;
            for (std::size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << info.Name;
            continue;
        }
        EXPECT_LE(std::abs(s.front()), 2.0 / 32768) << info.Name;
        EXPECT_LE(std::abs(s.back()), 2.0 / 32768) << info.Name;
        EXPECT_LE(Db(PeakOf(s, 0, halfMs)), -30) << info.Name << ": starts with a jump";
        EXPECT_LE(Db(PeakOf(s, s.size() - halfMs, s.size())), -30) << info.Name << ": stops with a jump";
    }
}

TEST(CueFiles, EveryDigitSoundsItsOwnTonePair)
{
    const double rows[] = {697, 770, 852, 941};
    const double columns[] = {1209, 1336, 1477};
    const struct { int digit, row, column; } keypad[] = {
        {1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {4, 1, 0}, {5, 1, 1}, {6, 1, 2}, {7, 2, 0}, {8, 2, 1}, {9, 2, 2}, {0, 3, 1},
    };
    for (const auto &key : keypad) {
        const Samples s = Read(InfoOf(DtmfCue(key.digit)));
        const double row = Strength(s, rows[key.row]), column = Strength(s, columns[key.column]);
        // The two tones equally strong (within 3 dB), every other key tone far below.
        EXPECT_LT(std::abs(Db(row) - Db(column)), 3) << key.digit;
        for (int r = 0; r < 4; ++r) {
            if (r != key.row) {
                EXPECT_LT(Strength(s, rows[r]), row / 10) << key.digit << " row " << rows[r];
            }
        }
        for (int c = 0; c < 3; ++c) {
            if (c != key.column) {
                EXPECT_LT(Strength(s, columns[c]), column / 10) << key.digit << " column " << columns[c];
            }
        }
    }
}

} // namespace
