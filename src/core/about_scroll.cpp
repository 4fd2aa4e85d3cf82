// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_scroll.h"

#include <algorithm>

namespace AboutScroll {

Position Step(int phase, Position p)
{
    switch (phase) {
    case 1:
    case 2:
        if (p.StripTop > -phase * PageHeight)
            --p.StripTop;
        break;
    case 3:
    case 4:
        if (p.StripTop > -phase * PageHeight) {
            --p.StripTop;
            ++p.InfoTop;
        }
        break;
    case 5:
        if (p.StripTop < 0) {
            // The picture stops at its place even when a visit closed
            // half-way left it an odd number of pixels down.
            if (p.InfoTop > 0)
                p.InfoTop = std::max(0, p.InfoTop - 2);
            p.StripTop = std::min(0, p.StripTop + 2);
        }
        break;
    default:
        break;
    }
    return p;
}

PhaseChange NextPhase(int phase)
{
    if (phase >= 1 && phase <= 4)
        return {phase + 1, 15000};
    return {1, 8000};
}

} // namespace AboutScroll
