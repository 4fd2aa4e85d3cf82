// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_base.h"

#include <QString>

#include <array>

// The state one game shares between the main window and the dialogs. Owned by
// the main window; dialogs get a reference when they are created.
struct GameState
{
    QString PlayerName;
    QString BaseFileName = QStringLiteral("Base.QA");
    std::array<qint32, LevelCount + 1> LevelQuestionCount{}; // [1..15]
    int CurrentLevel = 1;     // question on screen 1..15; 16 after the million
    qint32 Winnings = 0;      // roubles won so far
    int DifficultyStage = 1;  // 1..3
    QABase CurrentQuestion;
    std::array<int, 5> AnswerOrder{};     // [1..4] for positions A..D
    std::array<int, 3> FiftyFiftySlots{}; // [1..2]
    bool GameRunning = false;
    int SecondsLeft = 60;
    int SecondTicks = 0;
    qint32 GameTime = 0; // tenths of a second
};
