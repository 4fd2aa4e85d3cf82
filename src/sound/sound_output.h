// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue_sink.h"

#include <QString>

#include <memory>

// Where the game's cues go. The player that sounds them (Qt Multimedia, the
// sound server's client, the cues themselves) lives in a module of its own
// that is loaded the first time there is a cue to play: a game that has not
// made a sound yet, or is muted, does not pay for it at start or in memory.
// Without the module, or without a sound server, the game is silent.
class SoundOutput : public CueSink
{
public:
    // modulePath: where the module is (tests give another).
    explicit SoundOutput(QString modulePath = ModulePath());
    ~SoundOutput() override;

    // The module, at the same place relative to the program as it was built
    // and installed.
    static QString ModulePath();

    void play(Cue cue, int delayMs = 0) override;
    void stop(Cue cue) override;
    void stopAll() override;

private:
    CueSink *Player();

    QString m_modulePath;
    std::unique_ptr<CueSink> m_player;
    bool m_loadTried = false;
};
