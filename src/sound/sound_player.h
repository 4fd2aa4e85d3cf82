// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue_sink.h"

#include <QObject>
#include <QThread>

// Plays the cues through the desktop's default audio output with Qt
// Multimedia. Everything that can wait on the sound server (loading the cues,
// opening the output, feeding it) happens on a thread of its own, so the game
// is never held up by sound; calls only post a message there. With no sound
// server or no output the player stays silent and says nothing.
class SoundPlayer : public QObject, public CueSink
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Starts the sound thread, which loads the cues and opens the output;
    // returns at once. Until then cues are dropped.
    void open();

    void play(Cue cue, int delayMs = 0) override;
    void stop(Cue cue) override;
    void stopAll() override;

private:
    class Output;

    QThread m_thread;
    Output *m_output = nullptr;
};
