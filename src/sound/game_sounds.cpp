// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_sounds.h"

#include "prize_ladder.h"

namespace {

// The bed under a question grows tenser with the stakes.
Cue BedFor(int question)
{
    // Questions 1–5 get the calm bed, 6–10 the tense one, and 11 onwards the final one.
    return question > 10 ? Cue::BedFinal : question > 5 ? Cue::BedTense : Cue::BedCalm;
}

// The question just passed paid a guaranteed sum.
bool ReachedGuaranteed(int question)
{
    // Only called for question 2 onwards.
    return PrizeLadder::IsGuaranteed(PrizeLadder::Values[question - 1]);
}

int LengthOf(Cue cue)
{
    return InfoOf(cue).DurationMs;
}

} // namespace

GameSounds::GameSounds(CueSink &sink, QObject *parent) : QObject(parent), m_sink(sink) {}

void GameSounds::follow(const Game &game)
{
    // Kept so that later slots can read the current question, the running state and the player's
    // name.
    m_game = &game;
    connect(&game, &Game::gameStarted, this, &GameSounds::gameStarted);
    connect(&game, &Game::questionShown, this, &GameSounds::questionShown);
    connect(&game, &Game::countdownChanged, this, &GameSounds::countdownChanged);
    connect(&game, &Game::lifelineUsed, this, &GameSounds::lifelineUsed);
    // The bed rests while a lifeline's window is open; the hall murmurs.
    connect(&game, &Game::phoneCallStarted, this, [this] { loop(std::nullopt); });
    connect(&game, &Game::audienceVoteStarted, this, [this] { loop(Cue::Audience); });
    // Kept for placedInTopFive when the game ends.
    connect(&game, &Game::leadersRecorded, this, [this](const LeaderTable &leaders) { m_leaders = leaders; });
    connect(&game, &Game::gameEnded, this, &GameSounds::gameEnded);
}

void GameSounds::setMuted(bool muted)
{
    // Repeating the current state does nothing and emits nothing.
    if (muted == m_muted)
        return;
    m_muted = muted;
    // Muting stops every cue. Unmuting restarts only the loop; one-shot cues missed while muted
    // are not played again.
    if (m_muted)
        m_sink.stopAll();
    else if (m_loop)
        m_sink.play(*m_loop);
    Q_EMIT mutedChanged(m_muted);
}

void GameSounds::toggleMuted()
{
    setMuted(!m_muted);
}

void GameSounds::cue(Cue cue, int delayMs)
{
    if (!m_muted)
        m_sink.play(cue, delayMs);
}

void GameSounds::halt(Cue cue)
{
    if (!m_muted)
        m_sink.stop(cue);
}

// The loop is remembered even while muted, so that unmuting can resume it.
void GameSounds::loop(std::optional<Cue> loop, int delayMs)
{
    if (m_loop && !m_muted)
        m_sink.stop(*m_loop);
    m_loop = loop;
    if (m_loop && !m_muted)
        m_sink.play(*m_loop, delayMs);
}

void GameSounds::gameStarted()
{
    m_leaders = LeaderTable{};
    cue(Cue::GameStart);
    // The first question's sting waits until the start jingle has played.
    m_leadMs = LengthOf(Cue::GameStart);
}

void GameSounds::questionShown()
{
    // Without a game the question counts as the first.
    const int question = m_game ? m_game->currentQuestion() : 1;
    if (question > 1) {
        // Questions only advance on a right answer: the answer is locked in,
        // judged, and the next question's sting follows the verdict.
        const Cue verdict = ReachedGuaranteed(question) ? Cue::Guaranteed : Cue::Right;
        // Timeline: the lock-in sound now, the verdict after AnswerLockMs, then the sting and the
        // bed once the verdict has finished.
        loop(std::nullopt);
        halt(Cue::Question);
        cue(Cue::AnswerChosen);
        cue(verdict, AnswerLockMs);
        m_leadMs = AnswerLockMs + LengthOf(verdict);
    }
    cue(Cue::Question, m_leadMs);
    m_bed = BedFor(question);
    loop(m_bed, m_leadMs);
    // The lead applies to a single question only.
    m_leadMs = 0;
}

void GameSounds::countdownChanged(int secondsLeft)
{
    // Ticks only in the last WarningAt seconds, and not at zero.
    if (secondsLeft > 0 && secondsLeft <= GameClock::WarningAt)
        cue(Cue::Tick);
}

void GameSounds::lifelineUsed(Game::Lifeline lifeline)
{
    if (lifeline == Game::Lifeline::FiftyFifty)
        cue(Cue::FiftyFifty);
}

void GameSounds::digitDialled(int digit)
{
    // Digits outside 0–9 make no sound.
    if (digit >= 0 && digit <= 9)
        cue(DtmfCue(digit));
}

void GameSounds::callPlaced()
{
    cue(Cue::PhoneRing);
}

void GameSounds::callSecondPassed(int secondsLeft)
{
    if (secondsLeft > 0)
        cue(Cue::PhoneTick);
}

void GameSounds::callEnded()
{
    // The bed returns only while the game still runs; otherwise the call leaves silence.
    if (m_game && m_game->isRunning())
        loop(m_bed);
}

void GameSounds::voteEnded()
{
    // Ends the murmur: the bed returns, or silence if the game is over.
    loop(m_game && m_game->isRunning() ? m_bed : std::nullopt);
}

void GameSounds::gameEnded(Game::Ending ending, qint32 winnings, qint32 tenths)
{
    // Every bed, sting and tick stops before the ending sounds.
    loop(std::nullopt);
    m_bed.reset();
    halt(Cue::Question);
    halt(Cue::Tick);
    std::optional<Cue> verdict;
    int at = 0;
    switch (ending) {
    case Game::Ending::Million:
        cue(Cue::AnswerChosen);
        verdict = Cue::Million;
        // The verdict waits until the lock-in sound has played, as with a right answer.
        at = AnswerLockMs;
        break;
    case Game::Ending::WrongAnswer:
        cue(Cue::AnswerChosen);
        verdict = Cue::Wrong;
        at = AnswerLockMs;
        break;
    case Game::Ending::TookMoney:
        verdict = Cue::TakeMoney;
        break;
    case Game::Ending::TimeOut:
        verdict = Cue::TimeOut;
        break;
    case Game::Ending::Closed:
        // A closed game gets no verdict and no top-five fanfare.
        return;
    }
    cue(*verdict, at);
    // The fanfare starts once the verdict has finished.
    if (placedInTopFive(winnings, tenths))
        cue(Cue::TopFive, at + LengthOf(*verdict));
}

bool GameSounds::placedInTopFive(qint32 winnings, qint32 tenths) const
{
    // A score of zero or less never places. Otherwise a place is found only when one of rows 1–5
    // of the table from the latest leadersRecorded matches this player's name, score and time
    // exactly.
    const qint32 score = PrizeLadder::ScoreForWinnings(winnings);
    if (!m_game || score <= 0)
        return false;
    for (int row = 1; row <= 5; ++row) {
        const BestTable &entry = m_leaders.Entries[row];
        if (entry.Name == m_game->playerName() && entry.Score == score && entry.Time == tenths)
            return true;
    }
    return false;
}
