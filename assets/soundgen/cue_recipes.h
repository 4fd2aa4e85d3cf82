// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound_cue.h"
#include "sound_kit.h"

namespace CueRecipes {

// Every cue is brought to this integrated loudness, its peaks at or below
// PeakLimitDb; a cue whose shape cannot reach both is an error of its recipe.
inline constexpr double TargetLufs = -20.0;
inline constexpr double PeakLimitDb = -1.0;

// The cue as synthesised, before its loudness is set: exactly its length.
SoundKit::Samples Render(Cue cue);

// Render, then brought to the common loudness; false (with why) when the
// peak would pass the limit.
bool Finish(Cue cue, SoundKit::Samples &out, std::string &why);

} // namespace CueRecipes
