// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_windows.h"

#include "window_mode.h"

#include <QLoggingCategory>
#include <QSignalBlocker>

Q_LOGGING_CATEGORY(lcSoundChoice, "kvizarion.sound.choice", QtWarningMsg)

namespace {
// How long the menu stays out when it shows itself to a new player.
constexpr int MenuPeekMs = 2500;
} // namespace

GameWindows::GameWindows(RandomSource &random, PlatformServices &platform, const QString &folder,
                         std::unique_ptr<ScreenModeBackend> screenBackend)
    : game(random, folder),
      main(platform, std::move(screenBackend)),
      about(platform, &main),
      phone(platform, &main),
      player(platform, folder, &main),
      audience(platform, &main),
      topFive(platform, &main),
      help(&main)
{
    // What the game says, shown by the main window.
    QObject::connect(&game, &Game::playerChanged, main.menu(), &MenuPanel::showPlayer);
    QObject::connect(&game, &Game::boardCleared, &main, &MainWindow::clearBoard);
    QObject::connect(&game, &Game::boardCleared, main.menu(), &MenuPanel::clearBoard);
    QObject::connect(&game, &Game::hostSays, &main, &MainWindow::showHostText);
    QObject::connect(&game, &Game::questionShown, &main, &MainWindow::showQuestion);
    QObject::connect(&game, &Game::questionCleared, &main, &MainWindow::clearQuestion);
    QObject::connect(&game, &Game::answersRemoved, &main, &MainWindow::removeAnswers);
    QObject::connect(&game, &Game::countdownChanged, &main, &MainWindow::showCountdown);
    QObject::connect(&game, &Game::clockChanged, main.menu(), &MenuPanel::showClock);
    QObject::connect(&game, &Game::winningsChanged, &main, &MainWindow::showWinnings);
    QObject::connect(&game, &Game::ladderMarked, main.menu(), &MenuPanel::markLadder);
    QObject::connect(&game, &Game::lifelineUsed, main.menu(), &MenuPanel::showLifelineUsed);
    QObject::connect(&game, &Game::runningChanged, &main, &MainWindow::showRunning);
    QObject::connect(&game, &Game::runningChanged, main.menu(), &MenuPanel::showRunning);
    QObject::connect(&game, &Game::busyChanged, main.menu(), &MenuPanel::showBusy);
    QObject::connect(&game, &Game::progressChanged, main.menu(), &MenuPanel::showProgress);
    QObject::connect(&game, &Game::gamesCounted, main.menu(), &MenuPanel::showGamesCount);
    QObject::connect(&game, &Game::counterNotStored, &main, &MainWindow::reportCounterNotStored);
    QObject::connect(&game, &Game::gameNotRecorded, &main, &MainWindow::reportGameNotRecorded);
    QObject::connect(&game, &Game::lockNotUsable, &main, &MainWindow::reportLockNotUsable);

    // The player's requests from the main window and its menu.
    const MenuPanel *menu = main.menu();
    QObject::connect(&main, &MainWindow::answerChosen, &game, &Game::answer);
    QObject::connect(&main, &MainWindow::closing, &game, &Game::close);
    QObject::connect(menu, &MenuPanel::newGameOrTakeMoneyRequested, &game, &Game::newGameOrTakeMoney);
    QObject::connect(menu, &MenuPanel::fiftyFiftyRequested, &game, &Game::useFiftyFifty);
    QObject::connect(menu, &MenuPanel::phoneRequested, &game, &Game::startPhoneCall);
    QObject::connect(menu, &MenuPanel::audienceRequested, &game, &Game::startAudienceVote);
    QObject::connect(menu, &MenuPanel::changePlayerRequested, &player, &StageWindow::ShowCentred);
    QObject::connect(menu, &MenuPanel::aboutRequested, &about, &StageWindow::ShowCentred);
    QObject::connect(menu, &MenuPanel::closeRequested, &main, &QWidget::close);
    QObject::connect(&main, &MainWindow::helpRequested, &help, &StageWindow::ShowCentred);
    QObject::connect(&about, &AboutBox::helpRequested, &help, &StageWindow::ShowCentred);
    QObject::connect(&player, &PlayerDialog::helpRequested, &help, &StageWindow::ShowCentred);

    // The dialogs.
    QObject::connect(&player, &PlayerDialog::playerChosen, &game,
                     [this](const QString &name, const QString &baseFileName, const QString &summary) {
                         game.setPlayer(name, baseFileName);
                         main.showBaseSummary(summary);
                         // Until a game is played, the menu shows itself once after
                         // every choice of player: the way to start is on it.
                         if (!m_gamePlayed)
                             main.menu()->Peek(MenuPeekMs);
                     });
    QObject::connect(&game, &Game::gameStarted, &main, [this] { m_gamePlayed = true; });
    QObject::connect(&game, &Game::phoneCallStarted, &phone, &PhoneDialog::startCall);
    QObject::connect(&phone, &PhoneDialog::callPlaced, &game, &Game::callFriend);
    QObject::connect(&game, &Game::friendAnswered, &phone, &PhoneDialog::showFriendWords);
    QObject::connect(&phone, &PhoneDialog::callEnded, &game, &Game::finishPhoneCall);
    QObject::connect(&game, &Game::audienceVoteStarted, &audience, &AudienceDialog::startVote);
    QObject::connect(&audience, &AudienceDialog::voteShown, &game, &Game::finishAudienceVote);
    QObject::connect(&game, &Game::leadersRecorded, &topFive, &TopFiveWindow::showLeaders);
    QObject::connect(&game, &Game::leadersNotSaved, &topFive, &TopFiveWindow::showNotSaved);

    // Sound: the cue table follows the game and the lifeline windows; M
    // switches it off and on, and the choice is remembered.
    sounds.follow(game);
    QObject::connect(&phone, &PhoneDialog::digitDialled, &sounds, &GameSounds::digitDialled);
    QObject::connect(&phone, &PhoneDialog::callPlaced, &sounds, &GameSounds::callPlaced);
    QObject::connect(&phone, &PhoneDialog::secondPassed, &sounds, &GameSounds::callSecondPassed);
    QObject::connect(&phone, &PhoneDialog::callEnded, &sounds, &GameSounds::callEnded);
    QObject::connect(&audience, &AudienceDialog::voteShown, &sounds, &GameSounds::voteEnded);
    QObject::connect(&main, &MainWindow::muteRequested, &sounds, &GameSounds::toggleMuted);
    QObject::connect(&sounds, &GameSounds::mutedChanged, &main, &MainWindow::showMuted);
    QObject::connect(&sounds, &GameSounds::mutedChanged, &main, [](bool muted) {
        if (const FileResult written = WindowMode::WriteMuted(WindowMode::FileName, muted); !written)
            qCWarning(lcSoundChoice) << written.Reason;
    });

    // Closing any of the dialogs closes the game.
    QObject::connect(&player, &PlayerDialog::closeRequested, &main, &QWidget::close);
    QObject::connect(&phone, &PhoneDialog::closeRequested, &main, &QWidget::close);
    QObject::connect(&audience, &AudienceDialog::closeRequested, &main, &QWidget::close);
    QObject::connect(&topFive, &TopFiveWindow::closeRequested, &main, &QWidget::close);
}

void GameWindows::start(bool inWindow)
{
    // The name dialog's first frame comes first: the stage behind it and the
    // splash, with their large pictures, are drawn right after it.
    main.SetStageHeld(true);
    main.start(inWindow);
    player.ShowCentred();
    player.AfterNextFrame([this] {
        main.SetStageHeld(false);
        about.showSplash(&player);
    });
}

void GameWindows::startSound(bool mute)
{
    {
        // The state the run starts in is neither news nor a choice to store.
        const QSignalBlocker quiet(sounds);
        sounds.setMuted(mute || WindowMode::Read(WindowMode::FileName).Muted);
    }
}
