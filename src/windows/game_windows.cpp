// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_windows.h"

GameWindows::GameWindows(GameState &state, RandomSource &random, PlatformServices &platform)
    : Main(state, random, platform),
      About(platform, &Main),
      PromptTelephone(Main, random, platform, &Main),
      NewNameGamer(Main, platform, QString(), &Main),
      PromptMan(Main, random, platform, &Main),
      Top5(Main, Main.Leaders(), platform, &Main)
{
    Main.SetWindows({&About, &PromptTelephone, &NewNameGamer, &PromptMan, &Top5});
}
