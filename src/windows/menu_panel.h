// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game.h"
#include "game_keys.h"
#include "sliding_panel.h"

#include <array>

class PictureButton;
class Gauge;
class StagePicture;
class StageLabel;
class SevenSegmentDisplay;

// The menu at the right edge of the main window's stage: the player's name,
// «?» and «X», the game clock, the menu entries with the load gauge, the
// three lifelines, the prize ladder and the number of games started. It slides
// in under the pointer.
class MenuPanel : public SlidingPanel
{
    Q_OBJECT

public:
    MenuPanel(QWidget *stage, std::function<std::optional<QPoint>()> pointer);

    // The entry a key works as; null for an action that is not on the panel.
    PictureButton *buttonFor(GameKeys::Action action) const;

public Q_SLOTS:
    void showPlayer(const QString &name);
    void clearBoard();
    void showClock(const QString &text);
    void markLadder(int question, Game::Mark mark);
    void showLifelineUsed(Game::Lifeline lifeline);
    void showRunning(bool running);
    void showBusy(const QString &what);
    void showProgress(int position);
    void showGamesCount(qint64 count);

Q_SIGNALS:
    void newGameOrTakeMoneyRequested();
    void changePlayerRequested();
    void aboutRequested();
    void closeRequested();
    void fiftyFiftyRequested();
    void phoneRequested();
    void audienceRequested();

private:
    void updateEntries();

    StageLabel *m_playerName = nullptr;
    PictureButton *m_closeButton = nullptr;
    PictureButton *m_aboutButton = nullptr;
    SevenSegmentDisplay *m_clock = nullptr;
    PictureButton *m_newGameButton = nullptr;
    PictureButton *m_changePlayerButton = nullptr;
    StageLabel *m_busyText = nullptr;
    Gauge *m_busyGauge = nullptr;
    std::array<PictureButton *, 3> m_lifelineButton{}; // by Game::Lifeline
    std::array<StagePicture *, 3> m_lifelineUsedMark{};
    std::array<StagePicture *, 16> m_ladderMark{}; // [1..15]
    StageLabel *m_gamesCount = nullptr;
    bool m_running = false;
    bool m_busy = false;
};
