// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_cue.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QMutex>

#include <array>

// Mixes the cues that play into one stream of 16-bit stereo frames at the
// cues' rate, for an audio output to pull. Cues may overlap, wait for their
// start, loop; a stopped cue fades out over a few milliseconds, so stopping
// never clicks. Sums beyond full scale are clipped, not wrapped.
class CueMixer : public QIODevice
{
    Q_OBJECT

public:
    static constexpr int Channels = 2;
    static constexpr int FadeOutMs = 12;

    // The mono PCM of every cue, by cue; an empty one does not sound.
    using Sounds = std::array<QByteArray, Cues.size()>;

    explicit CueMixer(Sounds sounds, QObject *parent = nullptr);

    void play(Cue cue, int delayMs);
    void stop(Cue cue);
    void stopAll();
    // Nothing playing and nothing waiting.
    bool isIdle() const;

    // Mixes the next frames into out (Channels samples a frame).
    void render(qint16 *out, qint64 frames);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    struct Voice
    {
        Cue Id;
        qint64 Wait = 0;     // frames before it starts
        qint64 Position = 0; // next frame of the cue
        int FadeLeft = -1;   // frames of its fade-out left; -1 while not stopping
    };

    Sounds m_sounds;
    QList<Voice> m_voices;
    mutable QMutex m_lock; // the output may pull from its own thread
};

// The samples of a 16-bit mono PCM WAV file at the cues' rate; empty for any
// other file.
QByteArray PcmOfWav(const QByteArray &file);
