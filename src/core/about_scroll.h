// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The about box's strip of five pages, 125 pixels each, scrolling inside its
// viewport in five phases. Phase 1..4 roll the next page in one pixel per
// tick; in phases 3 and 4 the background picture moves down within the strip
// as the strip moves up, so it stays still on screen; phase 5 runs back to the
// first page at two pixels per tick, taking the picture back up with it.
namespace AboutScroll {

inline constexpr int PageHeight = 125;
inline constexpr int Pages = 5;
// The phase a visit starts in, and how long it lasts.
inline constexpr int StartPhase = 5;
inline constexpr int StartIntervalMs = 5000;

struct Position
{
    int StripTop = 0; // top of the strip in the viewport, 0 .. -500
    int InfoTop = 0;  // top of the background picture within the strip

    bool operator==(const Position &) const = default;
};

// One tick of the scroll timer.
Position Step(int phase, Position position);

struct PhaseChange
{
    int Phase = StartPhase;
    int IntervalMs = StartIntervalMs; // until the next change
};

// The phase timer's tick: 1 -> 2 -> 3 -> 4 -> 5 with 15 s to the next change,
// 5 -> 1 with 8 s.
PhaseChange NextPhase(int phase);

} // namespace AboutScroll
