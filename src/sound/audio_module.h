// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue_sink.h"

// The one function the audio module exports: it makes the player, already
// opening the desktop's audio output on its own thread. The caller owns it.
using OpenAudioFunction = CueSink *(*)();
inline constexpr char OpenAudioSymbol[] = "kvizarion_open_audio";
