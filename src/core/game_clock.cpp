// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_clock.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace GameClock {

QString Format(qint32 tenths)
{
    const qint32 seconds = tenths / 10;
    return u"%1:%2.%3"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}

Tick Advance(GameState &clocks, bool windowEnabled)
{
    Tick tick;
    if (clocks.GameTime < std::numeric_limits<qint32>::max())
        ++clocks.GameTime;
    tick.ClockText = Format(clocks.GameTime);
    if (!windowEnabled)
        return tick;
    if (++clocks.SecondTicks != TicksPerSecond)
        return tick;
    clocks.SecondTicks = 0;
    --clocks.SecondsLeft;
    tick.SecondPassed = true;
    switch (clocks.SecondsLeft) {
    case SecondsPerQuestion - 1:
        tick.ColorChanged = true;
        tick.Color = Colour::Lime;
        break;
    case 40:
        tick.ColorChanged = true;
        tick.Color = Colour::Yellow;
        break;
    case WarningAt:
        tick.ColorChanged = true;
        tick.Color = Colour::Red;
        tick.Warning = true;
        break;
    case 0:
        tick.TimeOut = true;
        break;
    default:
        break;
    }
    return tick;
}

} // namespace GameClock
