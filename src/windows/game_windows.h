// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about_box.h"
#include "audience_dialog.h"
#include "game.h"
#include "help_window.h"
#include "main_window.h"
#include "menu_panel.h"
#include "phone_dialog.h"
#include "player_dialog.h"
#include "top_five_window.h"
#include "game_sounds.h"
#include "sound_output.h"

#include <memory>

class PlatformServices;
class RandomSource;

// The game and its windows, and the one place that connects them: the game
// announces, the windows show; the windows' requests go to the game. No window
// knows another. The main window comes first (closing it ends the program);
// the others are its dialogs. They live as long as this.
class GameWindows
{
public:
    // folder is the working folder (QA/, the settings and the counter); empty
    // means the current directory.
    GameWindows(RandomSource &random, PlatformServices &platform, const QString &folder = QString(),
                std::unique_ptr<ScreenModeBackend> screenBackend = nullptr);

    // Shows the main window, then the player dialog over it, and once that is
    // on the screen the about box as the splash above both.
    void start(bool inWindow);
    // Sound on or off as the player left it (mute: off for this run). The
    // audio player itself is loaded with the first cue.
    void startSound(bool mute);

    Game game;
    MainWindow main;
    AboutBox about;
    PhoneDialog phone;
    PlayerDialog player;
    AudienceDialog audience;
    TopFiveWindow topFive;
    HelpWindow help;
    SoundOutput sound;
    GameSounds sounds{sound};

private:
    bool m_gamePlayed = false; // a game was started in this run
};
