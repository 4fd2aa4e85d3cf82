// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// Every sound the game plays: the one list the sound generator makes its WAV
// files from (":/sounds/<name>.wav") and the player reads them by. Plain C++,
// so the generator needs nothing of the game.
enum class Cue
{
    GameStart,
    Question,      // the sting when a question appears
    BedCalm,       // under questions 1-5, looped
    BedTense,      // under questions 6-10, looped
    BedFinal,      // under questions 11-15, looped
    AnswerChosen,
    Right,
    Wrong,
    TakeMoney,
    Tick,          // one second of the countdown's last twenty
    TimeOut,
    FiftyFifty,
    PhoneRing,
    Dtmf0, Dtmf1, Dtmf2, Dtmf3, Dtmf4, Dtmf5, Dtmf6, Dtmf7, Dtmf8, Dtmf9,
    PhoneTick,     // one second of the call's countdown
    Audience,      // the hall's murmur while it votes, looped
    Guaranteed,
    Million,
    TopFive,
};

struct CueInfo
{
    Cue Id;
    std::string_view Name; // the file's name without ".wav"
    int DurationMs;        // its exact length
    bool Loops;            // played over and over until stopped
};

inline constexpr std::array<CueInfo, 28> Cues = {{
    {Cue::GameStart, "game_start", 2600, false},
    {Cue::Question, "question", 1100, false},
    {Cue::BedCalm, "bed_calm", 4000, true},
    {Cue::BedTense, "bed_tense", 4000, true},
    {Cue::BedFinal, "bed_final", 4000, true},
    {Cue::AnswerChosen, "answer", 450, false},
    {Cue::Right, "right", 1400, false},
    {Cue::Wrong, "wrong", 1900, false},
    {Cue::TakeMoney, "take_money", 1800, false},
    {Cue::Tick, "tick", 120, false},
    {Cue::TimeOut, "time_out", 1600, false},
    {Cue::FiftyFifty, "fifty_fifty", 1000, false},
    {Cue::PhoneRing, "phone_ring", 2400, false},
    {Cue::Dtmf0, "dtmf_0", 160, false},
    {Cue::Dtmf1, "dtmf_1", 160, false},
    {Cue::Dtmf2, "dtmf_2", 160, false},
    {Cue::Dtmf3, "dtmf_3", 160, false},
    {Cue::Dtmf4, "dtmf_4", 160, false},
    {Cue::Dtmf5, "dtmf_5", 160, false},
    {Cue::Dtmf6, "dtmf_6", 160, false},
    {Cue::Dtmf7, "dtmf_7", 160, false},
    {Cue::Dtmf8, "dtmf_8", 160, false},
    {Cue::Dtmf9, "dtmf_9", 160, false},
    {Cue::PhoneTick, "phone_tick", 100, false},
    {Cue::Audience, "audience", 4000, true},
    {Cue::Guaranteed, "guaranteed", 2200, false},
    {Cue::Million, "million", 4200, false},
    {Cue::TopFive, "top_five", 2000, false},
}};

constexpr const CueInfo &InfoOf(Cue cue)
{
    return Cues[static_cast<std::size_t>(cue)];
}

// Every cue is stored at this rate, 16-bit, one channel.
inline constexpr int CueSampleRate = 48000;

// The cue of a dialled digit 0..9: its own pair of tones.
constexpr Cue DtmfCue(int digit)
{
    return static_cast<Cue>(static_cast<int>(Cue::Dtmf0) + digit);
}

// The table is in the order of the enum, so a cue is its own index.
constexpr bool CuesInOrder()
{
    for (std::size_t i = 0; i < Cues.size(); ++i) {
        if (static_cast<std::size_t>(Cues[i].Id) != i)
            return false;
    }
    return static_cast<std::size_t>(Cue::TopFive) + 1 == Cues.size();
}
static_assert(CuesInOrder());
