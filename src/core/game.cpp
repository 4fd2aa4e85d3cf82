// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "failure_words.h"
#include "file_lock.h"
#include "friend_call.h"
#include "game_counter.h"
#include "host_texts.h"
#include "prize_ladder.h"
#include "question_draw.h"
#include "random_source.h"
#include "safe_file.h"
#include "shown_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcGame, "kvizarion.game", QtWarningMsg)

namespace {

const QString LoadingText = u"Загрузка вопросной базы..."_s;
const QString CountingText = u"Запись счетчика..."_s;
const QString RecordingText = u"Запись в вопросную базу..."_s;
const QString WaitingText = u"Ожидание другой копии игры..."_s;

Game::Clock MonotonicClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

Game::Game(RandomSource &random, const QString &folder, QObject *parent)
    : QObject(parent), m_random(random), m_folder(folder), m_clock(MonotonicClock())
{
    m_ticks.setInterval(TickMs);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &Game::tick);
}

void Game::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QString Game::pathOf(const QString &relative) const
{
    return m_folder.isEmpty() ? relative : QDir(m_folder).filePath(relative);
}

bool Game::isLifelineUsed(Lifeline lifeline) const
{
    return m_lifelinesUsed[int(lifeline)];
}

qint32 Game::gameTime() const
{
    return m_running ? GameClock::Tenths(m_clock() - m_gameStartMs) : m_finalTime;
}

int Game::rightPosition() const
{
    for (int p = 1; p <= 4; ++p) {
        if (m_answerOrder[p] == 1)
            return p;
    }
    return 0;
}

void Game::setPlayer(const QString &name, const QString &baseFileName)
{
    if (m_running || m_busy)
        return;
    m_player = name;
    m_baseFileName = baseFileName;
    Q_EMIT playerChanged(m_player);
    Q_EMIT hostSays(HostTexts::Greeting(m_player));
    Q_EMIT boardCleared();
}

// --- Starting a game ----------------------------------------------------------

void Game::newGameOrTakeMoney()
{
    if (m_running) {
        takeMoney();
        return;
    }
    if (m_busy)
        return;
    const bool loaded = loadBase();
    countGame();
    setBusy(QString());
    if (!loaded || m_closing)
        return;
    if (const int empty = m_base.FirstEmptyLevel(); empty > 0) {
        // A game on this base could not go on past that level.
        Q_EMIT hostSays(HostTexts::EmptyLevel(m_player, empty));
        return;
    }
    start();
}

bool Game::loadBase()
{
    setBusy(LoadingText);
    m_loadedPath = pathOf(u"QA/"_s + m_baseFileName);
    m_asked.clear();
    const FileResult loaded = LoadQuestionBase(
        m_loadedPath, m_base, [this](qint64 done, qint64 total) { showProgress(done, total); }, &m_loadedDigest);
    if (!loaded) {
        qCWarning(lcGame) << loaded.Reason;
        Q_EMIT hostSays(HostTexts::BaseLoadFailed(m_player));
    }
    return bool(loaded);
}

void Game::countGame()
{
    setBusy(CountingText);
    QCoreApplication::processEvents();
    qint32 count = 0;
    bool waited = false;
    const FileResult stored = GameCounter::Increment(pathOf(u"Kvizarion.cou"_s), count, [this, &waited] {
        // Another copy counts its game: the window stays live and says so.
        if (!waited)
            setBusy(WaitingText);
        waited = true;
        QCoreApplication::processEvents();
    });
    Q_EMIT gamesCounted(count);
    if (!stored) {
        qCWarning(lcGame) << stored.Reason;
        const QString counterPath = pathOf(u"Kvizarion.cou"_s);
        if (FileLock::IsUnusable(counterPath))
            Q_EMIT lockNotUsable(FileLock(counterPath).LockPath(), QFileInfo(counterPath).fileName());
        else
            Q_EMIT counterNotStored(FailureWords::Cause(stored));
    }
}

void Game::setBusy(const QString &what)
{
    m_lastEventPass.invalidate();
    m_busy = !what.isEmpty();
    m_progress = -1;
    Q_EMIT busyChanged(what);
}

void Game::showProgress(qint64 done, qint64 total)
{
    // The gauge moves a hundred times in a load or a record, whatever the
    // base's size; the window gets an event pass at most once a frame, so a
    // small base is not slowed by a hundred passes it does not need.
    const int position = ProgressPosition(done, total);
    if (position == m_progress && done != total)
        return;
    m_progress = position;
    Q_EMIT progressChanged(position);
    if (m_withoutWindows)
        return;
    if (!m_lastEventPass.isValid() || m_lastEventPass.elapsed() >= EventPassMs) {
        QCoreApplication::processEvents();
        m_lastEventPass.start();
    }
}

void Game::start()
{
    m_running = true;
    m_level = 1;
    m_winnings = 0;
    m_lifelinesUsed = {};
    m_paused = false;
    m_gameStartMs = m_clock();
    for (int k = 1; k <= PrizeLadder::Questions; ++k)
        Q_EMIT ladderMarked(k, Mark::None);
    Q_EMIT runningChanged(true);
    Q_EMIT gameStarted();
    Q_EMIT clockChanged(GameClock::Format(0));
    showLevel();
    m_ticks.start();
}

// --- Questions and answers ----------------------------------------------------

void Game::showLevel()
{
    const int level = m_level;
    if (level > PrizeLadder::Questions) {
        m_winnings = PrizeLadder::Values[PrizeLadder::Questions];
        Q_EMIT hostSays(HostTexts::ForLevel(level, m_player));
        Q_EMIT ladderMarked(PrizeLadder::Questions, Mark::Passed);
        Q_EMIT winningsChanged(m_winnings);
        end(Ending::Million);
        return;
    }
    drawQuestion();
    m_winnings = PrizeLadder::Values[level - 1];
    Q_EMIT hostSays(HostTexts::ForLevel(level, m_player));
    if (level > 1)
        Q_EMIT ladderMarked(level - 1, Mark::Passed);
    Q_EMIT ladderMarked(level, Mark::Current);
    Q_EMIT winningsChanged(m_winnings);
}

void Game::drawQuestion()
{
    const std::optional<QuestionDraw> draw = DrawQuestion(m_base, m_level, m_random);
    if (!draw)
        return; // a base with an empty level never starts a game
    m_asked.append({m_level, draw->Question});
    m_question = draw->Question;
    m_answerOrder = draw->AnswerOrder;
    m_fiftyFiftySlots = draw->FiftyFiftySlots;

    ShownQuestion shown;
    shown.Text = ShownText::Cut(draw->Question.Question, ShownText::QuestionLength);
    for (int p = 1; p <= 4; ++p)
        shown.Answers[p] = ShownText::Cut(draw->Question.Answers[draw->AnswerOrder[p]], ShownText::AnswerLength);
    shown.TopicLine = draw->TopicLine;
    shown.AuthorLine = draw->AuthorLine;
    shown.QuestionPoints = draw->QuestionPointSize;
    shown.AnswerPoints = draw->AnswerPointSize;

    m_questionMs = 0;
    m_segmentStartMs = m_clock();
    m_secondsLeft = GameClock::SecondsPerQuestion;
    Q_EMIT questionShown(shown);
    Q_EMIT countdownChanged(m_secondsLeft, GameClock::ColourFor(m_secondsLeft));
}

void Game::answer(int position)
{
    if (!m_running || m_paused || position < 1 || position > 4)
        return;
    const int answer = m_answerOrder[position];
    if (answer == 1) {
        ++m_level;
        showLevel();
        return;
    }
    if (answer < 2 || answer > 4)
        return;
    m_winnings = PrizeLadder::GuaranteedSum(m_winnings);
    Q_EMIT winningsChanged(m_winnings);
    Q_EMIT hostSays(HostTexts::WrongAnswer(m_player, m_level, m_question.Answers[answer], m_question.Answers[1],
                                           m_winnings));
    Q_EMIT ladderMarked(m_level, Mark::Lost);
    end(Ending::WrongAnswer);
}

void Game::takeMoney()
{
    if (!m_running || m_paused)
        return;
    Q_EMIT hostSays(HostTexts::TakeMoney(m_player, m_level, m_question.Answers[1], m_winnings));
    end(Ending::TookMoney);
}

// --- The clock -----------------------------------------------------------------

qint64 Game::thinkingMs() const
{
    return m_questionMs + (m_paused ? 0 : m_clock() - m_segmentStartMs);
}

void Game::pauseCountdown(bool paused)
{
    if (paused == m_paused)
        return;
    if (paused)
        m_questionMs = thinkingMs();
    else
        m_segmentStartMs = m_clock();
    m_paused = paused;
}

void Game::tick()
{
    if (!m_running)
        return;
    Q_EMIT clockChanged(GameClock::Format(gameTime()));
    const int before = m_secondsLeft;
    const int now = GameClock::SecondsLeft(thinkingMs());
    if (now == before)
        return;
    m_secondsLeft = now;
    Q_EMIT countdownChanged(now, GameClock::ColourFor(now));
    if (before > GameClock::WarningAt && now <= GameClock::WarningAt && now > 0)
        Q_EMIT hostSays(HostTexts::TwentySecondsLeft(m_player));
    if (now == 0) {
        Q_EMIT hostSays(HostTexts::TimeOut(m_player, m_question.Answers[1], m_winnings));
        end(Ending::TimeOut);
    }
}

// --- Lifelines -----------------------------------------------------------------

void Game::useFiftyFifty()
{
    if (!m_running || m_paused || isLifelineUsed(Lifeline::FiftyFifty))
        return;
    m_lifelinesUsed[int(Lifeline::FiftyFifty)] = true;
    Q_EMIT lifelineUsed(Lifeline::FiftyFifty);
    Q_EMIT answersRemoved(m_fiftyFiftySlots[1], m_fiftyFiftySlots[2]);
    Q_EMIT hostSays(HostTexts::FiftyFifty(m_player));
}

void Game::startPhoneCall()
{
    if (!m_running || m_paused || isLifelineUsed(Lifeline::Phone))
        return;
    m_lifelinesUsed[int(Lifeline::Phone)] = true;
    pauseCountdown(true);
    Q_EMIT lifelineUsed(Lifeline::Phone);
    Q_EMIT phoneCallStarted(m_player);
}

void Game::callFriend(const QString &digits)
{
    if (!FriendCall::CanCall(digits))
        return;
    const FriendCall::Answer answer =
        FriendCall::Ask(FriendCall::DialledValue(digits), PrizeLadder::DifficultyStage(m_level), m_random);
    Q_EMIT friendAnswered(FriendCall::CallMade(m_player, digits, m_question.Answers[answer.AnswerNumber]));
}

void Game::finishPhoneCall(const QString &lastWords)
{
    // A window that closes after the game ended (the program closing) has
    // nothing more to say.
    if (!m_running || !m_paused)
        return;
    Q_EMIT hostSays(lastWords);
    pauseCountdown(false);
}

void Game::startAudienceVote()
{
    if (!m_running || m_paused || isLifelineUsed(Lifeline::Audience))
        return;
    m_lifelinesUsed[int(Lifeline::Audience)] = true;
    pauseCountdown(true);
    Q_EMIT lifelineUsed(Lifeline::Audience);
    const AudienceVote::Shares shares = AudienceVote::Draw(PrizeLadder::DifficultyStage(m_level), m_random);
    Q_EMIT audienceVoteStarted(AudienceVote::Targets(shares, m_answerOrder));
}

void Game::finishAudienceVote(const AudienceVote::ByPosition &shown)
{
    if (!m_running || !m_paused)
        return;
    Q_EMIT hostSays(AudienceVote::HostText(m_player, shown));
    pauseCountdown(false);
}

// --- The end of a game -----------------------------------------------------------

void Game::end(Ending ending)
{
    m_finalTime = gameTime();
    m_running = false;
    m_paused = false;
    m_ticks.stop();
    m_secondsLeft = GameClock::SecondsPerQuestion;
    Q_EMIT questionCleared();
    Q_EMIT runningChanged(false);
    record();
    m_level = 1;
    Q_EMIT gameEnded(ending, m_winnings, m_finalTime);
}

void Game::record()
{
    m_leaders = LeaderTable{};
    // A base its owner made read-only is played but never rewritten.
    if (SafeFile::IsReadOnly(m_loadedPath)) {
        m_asked.clear();
        if (!m_readOnlyTold.contains(m_loadedPath)) {
            m_readOnlyTold.insert(m_loadedPath);
            Q_EMIT gameNotRecorded(QFileInfo(m_loadedPath).fileName(),
                                   FailureWords::Cause(FileResult::Failed(FileFailure::ReadOnly, QString())));
        }
        return;
    }
    setBusy(RecordingText);
    // The base this game was loaded from, whatever is chosen now.
    const PlayedGame game{m_loadedDigest, m_asked,
                          {m_player, PrizeLadder::ScoreForWinnings(m_winnings), m_finalTime}};
    RecordedGame written;
    bool waited = false;
    bool shown = false;
    const FileResult recorded = RecordGame(
        m_loadedPath, m_base, game, written,
        [this, &waited, &shown](const LeaderTable &leaders) {
            if (waited)
                setBusy(RecordingText);
            shown = true;
            m_leaders = leaders;
            Q_EMIT leadersRecorded(leaders);
        },
        [this](qint64 done, qint64 total) { showProgress(done, total); },
        [this, &waited] {
            // Another copy writes this base: the window stays live and says so.
            if (!waited)
                setBusy(WaitingText);
            waited = true;
            if (!m_withoutWindows)
                QCoreApplication::processEvents();
        });
    m_asked.clear();
    setBusy(QString());
    if (!recorded) {
        qCWarning(lcGame) << recorded.Reason;
        const QString fileName = QFileInfo(m_loadedPath).fileName();
        if (FileLock::IsUnusable(m_loadedPath))
            Q_EMIT lockNotUsable(FileLock(m_loadedPath).LockPath(), fileName);
        Q_EMIT gameNotRecorded(fileName, FailureWords::Cause(recorded));
        // The table shown, if any, holds a row that is not on disk.
        if (shown)
            Q_EMIT leadersNotSaved();
    }
}

void Game::closeWithoutWindows()
{
    m_withoutWindows = true;
    disconnect(this, nullptr, nullptr, nullptr);
    close();
}

void Game::close()
{
    m_closing = true;
    if (m_running)
        end(Ending::Closed);
}
