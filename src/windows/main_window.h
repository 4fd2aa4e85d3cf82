// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_window.h"
#include "screen_mode_switch.h"
#include "game.h"

#include <QString>
#include <QTimer>

#include <array>
#include <memory>

class PictureButton;
class QAction;
class PlatformServices;
class StagePicture;
class StageLabel;
class MenuPanel;
class ScreenMode;

// The game's stage: the host's words, the question and its answers, the
// countdown and the winnings, with the menu panel at the right edge. It shows
// what the game announces and passes the player's clicks and keys on as
// signals; it knows no other window.
class MainWindow : public StageWindow
{
    Q_OBJECT

public:
    // screenBackend replaces the full-screen switch (tests make it fail).
    explicit MainWindow(PlatformServices &platform, std::unique_ptr<ScreenModeBackend> screenBackend = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows the window as it was shown last time (Kvizarion.win): filling the
    // screen, or in a window; inWindow (the --window option) asks for a window.
    void start(bool inWindow = false);
    bool isFullScreen() const;

    // The menu at the stage's right edge, which shows the rest of the game.
    MenuPanel *menu() const { return m_menu; }

public Q_SLOTS:
    void showBaseSummary(const QString &summary);
    void clearBoard();
    void showHostText(const QString &text);
    void showQuestion(const ShownQuestion &question);
    void clearQuestion();
    void removeAnswers(int first, int second);
    void showCountdown(int secondsLeft, GameClock::Colour colour);
    void showWinnings(qint32 winnings);
    void showRunning(bool running);
    void reportCounterNotStored(const QString &why);
    void reportGameNotRecorded(const QString &baseFileName, const QString &why);
    // Says for a moment on the stage that the sound went off or on.
    void showMuted(bool muted);
    void reportLockNotUsable(const QString &lockPath, const QString &fileName);

Q_SIGNALS:
    void answerChosen(int position);
    // The player's key to switch the sound off or on.
    void muteRequested();
    // The window closes (and with it the program).
    void closing();
    // The player asks for the guide (F1).
    void helpRequested();

protected:
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool IsFormKey(const QKeyEvent *event) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStage();
    void addKeyActions();

    PlatformServices &m_platform;
    ScreenMode *m_screenMode = nullptr;
    MenuPanel *m_menu = nullptr;
    QList<QAction *> m_keyActions; // in the order of the key table

    StageLabel *m_hostText = nullptr;
    StageLabel *m_question = nullptr;
    std::array<StagePicture *, 5> m_answerHighlight{}; // [1..4] = A..D
    std::array<StageLabel *, 5> m_answerText{};
    std::array<StageLabel *, 5> m_answerLetter{};
    std::array<PictureButton *, 5> m_answerButton{};
    StageLabel *m_countdown = nullptr;
    StageLabel *m_topicLine = nullptr;
    StageLabel *m_authorLine = nullptr;
    StageLabel *m_baseSummary = nullptr;
    StageLabel *m_winnings = nullptr;
    StageLabel *m_soundNotice = nullptr;
    QTimer m_soundNoticeShown;
    bool m_running = false;
};
