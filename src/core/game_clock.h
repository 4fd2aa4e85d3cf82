// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game_state.h"

#include <QString>

// The game clock and the per-question answer countdown, driven by a 100 ms tick.
namespace GameClock {

inline constexpr int SecondsPerQuestion = 60;
inline constexpr int TicksPerSecond = 10;
inline constexpr int WarningAt = 20;

// The countdown figure's colours; the window maps them to lime RGB(0,255,0),
// yellow RGB(255,255,0) and red RGB(255,0,0).
enum class Colour { Lime, Yellow, Red };

// "m:ss.t" for a time in tenths of a second; minutes have no upper limit.
QString Format(qint32 tenths);

// What one tick changed, for the window to show.
struct Tick
{
    QString ClockText;         // the game clock, always
    bool SecondPassed = false; // the countdown figure changed to SecondsLeft
    bool ColorChanged = false;
    Colour Color = Colour::Lime;
    bool Warning = false; // twenty seconds left
    bool TimeOut = false; // the countdown reached 0
};

// Advances the game clock (GameTime), and the countdown (SecondTicks,
// SecondsLeft) only while the main window is enabled: a lifeline dialog
// freezes it.
Tick Advance(GameState &clocks, bool windowEnabled);

} // namespace GameClock
