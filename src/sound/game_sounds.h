// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cue_sink.h"
#include "game.h"

#include <QObject>

#include <optional>

// The cue table: which cue starts and stops on which event of a game. It
// follows the game's signals (and the lifeline windows' own events), so no
// rule of the game knows about sound. While muted nothing reaches the sink,
// but the table keeps track of the loop that would be playing, and unmuting
// brings it back.
class GameSounds : public QObject
{
    Q_OBJECT

public:
    // How long the chosen answer stands before it is judged.
    static constexpr int AnswerLockMs = 400;

    explicit GameSounds(CueSink &sink, QObject *parent = nullptr);

    // Listens to the game's signals.
    void follow(const Game &game);
    bool isMuted() const { return m_muted; }

public Q_SLOTS:
    void setMuted(bool muted);
    void toggleMuted();

    // The phone's keypad and the call's countdown.
    void digitDialled(int digit);
    void callPlaced();
    void callSecondPassed(int secondsLeft);
    void callEnded();
    // The audience's window closed with its vote shown.
    void voteEnded();

Q_SIGNALS:
    void mutedChanged(bool muted);

private:
    void gameStarted();
    void questionShown();
    void countdownChanged(int secondsLeft);
    void lifelineUsed(Game::Lifeline lifeline);
    void gameEnded(Game::Ending ending, qint32 winnings, qint32 tenths);
    void cue(Cue cue, int delayMs = 0);
    void halt(Cue cue);
    void loop(std::optional<Cue> loop, int delayMs = 0);
    bool placedInTopFive(qint32 winnings, qint32 tenths) const;

    CueSink &m_sink;
    const Game *m_game = nullptr;
    bool m_muted = false;
    std::optional<Cue> m_loop; // the loop playing, or that would play unmuted
    std::optional<Cue> m_bed;  // the current question's bed, back after a lifeline
    int m_leadMs = 0;          // what the next question's sting waits for
    LeaderTable m_leaders;     // as recorded at the end of the last game
};
