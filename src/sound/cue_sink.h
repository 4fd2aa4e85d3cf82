// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_cue.h"

// Where cues go: the player that sounds them, or a test that writes them down.
class CueSink
{
public:
    virtual ~CueSink() = default;

    // Starts a cue after delayMs; a looping cue plays until stopped.
    virtual void play(Cue cue, int delayMs = 0) = 0;
    // Stops a cue, playing or still waiting to start.
    virtual void stop(Cue cue) = 0;
    virtual void stopAll() = 0;
};
