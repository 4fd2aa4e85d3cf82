// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "About_.h"
#include "Kvizarion_.h"
#include "NewGame_.h"
#include "Prompt_Man_.h"
#include "Prompt_telephone_.h"
#include "Top5_.h"

// The six windows of the game, created in the program's order: the main window
// first (closing it ends the program), then the about box, the phone, the
// player-name dialog, the audience and the Top 5. They live as long as this.
struct GameWindows
{
    GameWindows(GameState &state, RandomSource &random, PlatformServices &platform);

    TFormMain Main;
    TFormAbout About;
    TFormPromptTelephone PromptTelephone;
    TFormNewNameGamer NewNameGamer;
    TFormPromptMan PromptMan;
    TFormTop5 Top5;
};
