// SPDX-License-Identifier: GPL-3.0-or-later
// The audio module's entry: the game loads this library the first time it
// has a cue to play.
#include "audio_module.h"
#include "sound_player.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT CueSink *kvizarion_open_audio()
{
    static_assert(std::is_same_v<decltype(&kvizarion_open_audio), OpenAudioFunction>);
    auto *player = new SoundPlayer;
    player->open();
    return player;
}
