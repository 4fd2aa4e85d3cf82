// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audience_vote.h"
#include "game_clock.h"
#include "game_record.h"
#include "leader_table.h"
#include "question_base.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class RandomSource;

// A question as the screen shows it: texts already cut to what a label can
// take, answers by position A..D ([1..4]; [0] unused), and the point sizes
// chosen for their lengths.
struct ShownQuestion
{
    QString Text;
    std::array<QString, 5> Answers;
    QString TopicLine;
    QString AuthorLine;
    int QuestionPoints = 16;
    int AnswerPoints = 14;
};

// One game from the player's choice to its record: the game owns the state of a
// game and runs its course (the load of the base, each question, the answers,
// the lifelines, the countdown, the endings and the record in the base), and
// announces everything the screen shows by a signal. Windows show what it says
// and pass the player's input on through its slots; it knows no window.
//
// The game clock and the countdown are read from a monotonic clock, so they do
// not drift with the ticks; the ticks only decide how often the screen hears
// of them. While a lifeline's window is open the countdown stands still.
class Game : public QObject
{
    Q_OBJECT

public:
    enum class Ending { Million, WrongAnswer, TookMoney, TimeOut, Closed };
    Q_ENUM(Ending)
    enum class Mark { None, Current, Passed, Lost };
    Q_ENUM(Mark)
    enum class Lifeline { FiftyFifty, Phone, Audience };
    Q_ENUM(Lifeline)

    // Milliseconds from any fixed point; tests hand in a clock they move.
    using Clock = std::function<qint64()>;
    // How often the countdown and the game clock are looked at.
    static constexpr int TickMs = 100;
    // How often a load or a record lets the window handle its events.
    static constexpr int EventPassMs = 16;

    // folder is the working folder (QA/ and the counter); empty means the
    // current directory.
    explicit Game(RandomSource &random, const QString &folder = QString(), QObject *parent = nullptr);

    void setClock(Clock clock);

    QString playerName() const { return m_player; }
    QString baseFileName() const { return m_baseFileName; }
    bool isRunning() const { return m_running; }
    bool isBusy() const { return m_busy; }
    bool isLifelineUsed(Lifeline lifeline) const;
    // The question on screen, 1..15 (16 once the million is won).
    int currentQuestion() const { return m_level; }
    qint32 winnings() const { return m_winnings; }
    int secondsLeft() const { return m_secondsLeft; }
    // The game's time in tenths of a second.
    qint32 gameTime() const;
    // Where the right answer stands (1..4; 0 with no question), for tests
    // and screenshots.
    int rightPosition() const;
    const LeaderTable &leaders() const { return m_leaders; }
    // The base the game plays from as loaded at its start.
    const QuestionBase &base() const { return m_base; }

public Q_SLOTS:
    // The player and the base chosen in the player dialog.
    void setPlayer(const QString &name, const QString &baseFileName);
    // The menu's first entry: a new game when idle, taking the money during one.
    void newGameOrTakeMoney();
    void answer(int position);
    void takeMoney();
    void useFiftyFifty();
    void startPhoneCall();
    // The number the player dialled; the friend's words follow as friendAnswered.
    void callFriend(const QString &digits);
    void finishPhoneCall(const QString &lastWords);
    void startAudienceVote();
    // The shares the audience's window showed when it closed.
    void finishAudienceVote(const AudienceVote::ByPosition &shown);
    // Reads the clock: the countdown, the warning and the time-out.
    void tick();
    // The program closes: a game under way ends with what it has won and is
    // recorded; a load under way starts no game.
    void close();
    // The program is ended with no windows left to tell (the display went
    // away): as close, but nothing is announced and no events are handled.
    void closeWithoutWindows();

Q_SIGNALS:
    void playerChanged(const QString &name);
    // The player chose anew: no winnings, countdown, clock or ladder marks shown.
    void boardCleared();
    void hostSays(const QString &text);
    void questionShown(const ShownQuestion &question);
    // The game ended: the question, the answers and the topic lines go.
    void questionCleared();
    void answersRemoved(int first, int second);
    void countdownChanged(int secondsLeft, GameClock::Colour colour);
    void clockChanged(const QString &text);
    void winningsChanged(qint32 winnings);
    void ladderMarked(int question, Game::Mark mark);
    void lifelineUsed(Game::Lifeline lifeline);
    void runningChanged(bool running);
    // A load or a record under way: what it is doing (empty when done).
    void busyChanged(const QString &what);
    void progressChanged(int position);
    void gamesCounted(qint64 count);
    // why: the player's words for the cause.
    void counterNotStored(const QString &why);
    void leadersRecorded(const LeaderTable &leaders);
    void gameNotRecorded(const QString &baseFileName, const QString &why);
    // The table announced by leadersRecorded could not be written to the base.
    void leadersNotSaved();
    // The lock file of fileName is a folder, a link or another special file:
    // nothing is written to that file until someone removes lockPath.
    void lockNotUsable(const QString &lockPath, const QString &fileName);
    void phoneCallStarted(const QString &player);
    void friendAnswered(const QString &words);
    void audienceVoteStarted(const AudienceVote::ByPosition &targets);
    void gameStarted();
    // Announced once for every game that started, whatever ended it.
    void gameEnded(Game::Ending ending, qint32 winnings, qint32 tenths);

private:
    QString pathOf(const QString &relative) const;
    bool loadBase();
    void countGame();
    void start();
    void showLevel();
    void drawQuestion();
    void end(Ending ending);
    void record();
    void setBusy(const QString &what);
    void showProgress(qint64 done, qint64 total);
    void pauseCountdown(bool paused);
    qint64 thinkingMs() const;

    RandomSource &m_random;
    QString m_folder;
    Clock m_clock;
    QTimer m_ticks;

    QString m_player;
    QString m_baseFileName = QStringLiteral("Base.QA");
    QuestionBase m_base;
    LeaderTable m_leaders;
    QString m_loadedPath;
    QByteArray m_loadedDigest;
    QList<AskedQuestion> m_asked;

    bool m_running = false;
    bool m_busy = false;
    bool m_closing = false;
    // Bases found read-only: not recorded, and the player told once.
    QSet<QString> m_readOnlyTold;
    bool m_withoutWindows = false;
    int m_level = 1;
    qint32 m_winnings = 0;
    QABase m_question;
    std::array<int, 5> m_answerOrder{};
    std::array<int, 3> m_fiftyFiftySlots{};
    std::array<bool, 3> m_lifelinesUsed{};

    qint64 m_gameStartMs = 0;
    qint32 m_finalTime = 0;     // the game's time once it ended
    qint64 m_questionMs = 0;    // thinking time of the question before the last pause
    qint64 m_segmentStartMs = 0;
    bool m_paused = false;
    int m_secondsLeft = GameClock::SecondsPerQuestion;
    int m_progress = -1;
    QElapsedTimer m_lastEventPass; // the last event pass of a load or a record
};
