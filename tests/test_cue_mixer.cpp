// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer the audio output pulls from: a cue starts after its delay, cues
// overlap by adding and clip instead of wrapping round, a loop repeats until
// stopped, a stopped cue fades out without a jump and a waiting one never
// starts. Only the WAV files the generator writes are taken as cues.
#include "cue_mixer.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr qint64 FramesPerMs = CueSampleRate / 1000;

QByteArray Constant(qint16 value, qint64 frames)
{
    QByteArray pcm(frames * 2, Qt::Uninitialized);
    for (qint64 i = 0; i < frames; ++i)
        qToLittleEndian(value, pcm.data() + 2 * i);
    return pcm;
}

// The left channel of the next frames (both carry the same).
std::vector<qint16> Render(CueMixer &mixer, qint64 frames)
{
    std::vector<qint16> stereo(std::size_t(frames * CueMixer::Channels));
    mixer.render(stereo.data(), frames);
    std::vector<qint16> left;
    for (qint64 i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        left.push_back(stereo[2 * i]);
    }
    return left;
}

CueMixer::Sounds TwoCues()
{
    CueMixer::Sounds sounds;
    sounds[std::size_t(Cue::Tick)] = Constant(20000, 10 * FramesPerMs);
    sounds[std::size_t(Cue::PhoneTick)] = Constant(20000, 10 * FramesPerMs);
    sounds[std::size_t(Cue::BedCalm)] = Constant(1000, 5 * FramesPerMs);
    return sounds;
}

TEST(CueMixer, DelaysOverlapsAndClips)
{
    CueMixer mixer(TwoCues());
    mixer.play(Cue::Tick, 0);
    mixer.play(Cue::PhoneTick, 5);
    const std::vector<qint16> out = Render(mixer, 20 * FramesPerMs);
    EXPECT_EQ(out[0], 20000);
    EXPECT_EQ(out[5 * FramesPerMs - 1], 20000);
    EXPECT_EQ(out[5 * FramesPerMs], 32767); // 40000 clipped, not wrapped negative
    EXPECT_EQ(out[12 * FramesPerMs], 20000);
    EXPECT_EQ(out[15 * FramesPerMs], 0);
    EXPECT_TRUE(mixer.isIdle());
}

TEST(CueMixer, LoopsUntilStoppedThenFadesWithoutAJump)
{
    CueMixer mixer(TwoCues());
    mixer.play(Cue::BedCalm, 0);
    mixer.play(Cue::BedCalm, 0); // a loop already playing is not doubled
    std::vector<qint16> out = Render(mixer, 40 * FramesPerMs);
    EXPECT_EQ(out.back(), 1000);
    mixer.stop(Cue::BedCalm);
    out = Render(mixer, 40 * FramesPerMs);
    for (std::size_t i = 1; i < out.size(); ++i)
        EXPECT_LE(std::abs(out[i] - out[i - 1]), 2) << i;
    EXPECT_EQ(out.back(), 0);
    EXPECT_TRUE(mixer.isIdle());
}

TEST(CueMixer, AStoppedCueThatWasWaitingNeverStarts)
{
    for (const bool all : {false, true}) {
        CueMixer mixer(TwoCues());
        mixer.play(Cue::Tick, 5);
        Render(mixer, 2 * FramesPerMs);
        all ? mixer.stopAll() : mixer.stop(Cue::Tick);
        EXPECT_TRUE(mixer.isIdle());
        for (const qint16 v : Render(mixer, 20 * FramesPerMs))
            ASSERT_EQ(v, 0);
    }
}

TEST(CueMixer, TakesOnlyMono16BitWavAtTheCuesRate)
{
    const auto wav = [](quint16 format, quint16 channels, quint32 rate, quint16 bits, quint32 dataBytes,
                        qsizetype present) {
        QByteArray file = "RIFF____WAVEfmt ";
        const auto put = [&file](quint32 v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                file.append(char((v >> (8 * i)) & 0xff));
        };
        put(16, 4);
        put(format, 2);
        put(channels, 2);
        put(rate, 4);
        put(rate * channels * bits / 8, 4);
        put(channels * bits / 8, 2);
        put(bits, 2);
        file += "data";
        put(dataBytes, 4);
        file += QByteArray(present, '\x01');
        return file;
    };
    EXPECT_EQ(PcmOfWav(wav(1, 1, 48000, 16, 8, 8)).size(), 8);
    const struct { QByteArray file; const char *what; } refused[] = {
        {wav(3, 1, 48000, 16, 8, 8), "not PCM"},
        {wav(1, 2, 48000, 16, 8, 8), "stereo"},
        {wav(1, 1, 44100, 16, 8, 8), "another rate"},
        {wav(1, 1, 48000, 8, 8, 8), "8-bit"},
        {wav(1, 1, 48000, 16, 4000, 8), "data cut short"},
        {wav(1, 1, 48000, 16, 0xffffffffu, 8), "a size beyond the file"},
        {QByteArray("RIFF"), "no header"},
    };
    for (const auto &r : refused)
        EXPECT_TRUE(PcmOfWav(r.file).isEmpty()) << r.what;
}

} // namespace
