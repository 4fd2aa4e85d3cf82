// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form.h"
#include "ScreenSize.h"
#include "game_record.h"
#include "game_state.h"
#include "leader_table.h"
#include "question_base.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class PlatformServices;
class QTimer;
class RandomSource;
class TGauge;
class TImage;
class TLabel;
class TLCD99;
class TPanel;
class TScreenSize;
class TThreadedTimer;

// The game's stage: host text, question and answers, countdown, winnings, and
// the sliding menu panel with the clock, the menu entries, the lifelines and
// the ladder. It owns the game state, the loaded base and the leader table,
// and it sequences a game; the rules themselves live in the logic modules.
class TFormMain : public TForm
{
    Q_OBJECT

public:
    // The other windows the main window shows. They are created after it and
    // handed in with SetWindows.
    struct Windows
    {
        TForm *About = nullptr;
        TForm *PromptTelephone = nullptr;
        TForm *NewNameGamer = nullptr;
        TForm *PromptMan = nullptr;
        TForm *Top5 = nullptr;
    };

    // screenBackend replaces the full-screen switch (tests make it fail).
    TFormMain(GameState &state, RandomSource &random, PlatformServices &platform,
              std::unique_ptr<ScreenModeBackend> screenBackend = nullptr, QWidget *parent = nullptr);
    ~TFormMain() override;

    void SetWindows(const Windows &windows) { m_windows = windows; }
    GameState &State() { return m_state; }
    const QuestionBase &Base() const { return m_base; }
    const LeaderTable &Leaders() const { return m_leaders; }
    // Shows the window as it was shown last time (Kvizarion.win): filling the
    // screen through the screen mode switcher, or in a window; SetStartInWindow
    // (the --window option) asks for a window this time.
    void Start();

    // Elements, named as the window's layout names them.
    TImage *ImageForm = nullptr;
    TLabel *LabelDialog = nullptr;
    std::array<TImage *, 5> ImageAnswer{};  // [1..4] = A..D
    TLabel *LabelQuestion = nullptr;
    std::array<TLabel *, 5> LabelAnswer{};  // [1..4]
    TLabel *LabelTitle = nullptr;
    TLabel *LabelTimer = nullptr;
    TLabel *LabelTypeScience = nullptr;
    TLabel *LabelAutorQuestion = nullptr;
    std::array<TLabel *, 5> LabelLetter{};  // [1..4] "A:".."D:"
    std::array<TLabel *, 5> LabelClk{};     // [1..4]
    TLabel *LblNmQA = nullptr;
    TLabel *LabelScore = nullptr;
    TPanel *PanelMenu = nullptr;
    TImage *ImageMenu = nullptr;
    TLabel *LabelNameGamer = nullptr;
    TImage *ImageClose = nullptr;
    TLabel *LabelBtnClose = nullptr;
    TImage *ImageAbout = nullptr;
    TLabel *LabelBtnAbout = nullptr;
    TLCD99 *LCD99 = nullptr;
    TImage *ImageNewGame = nullptr;
    TLabel *LabelBtnNewGame = nullptr;
    TImage *ImageNewName = nullptr;
    TLabel *LabelNewName = nullptr;
    TLabel *LabelLoad = nullptr;
    TGauge *GaugeLoad = nullptr;
    TImage *ImagePrompt50 = nullptr;
    TImage *ImagePromptTel = nullptr;
    TImage *ImagePromptMan = nullptr;
    TLabel *LabelPrompt50 = nullptr;
    TLabel *LabelPromptTel = nullptr;
    TLabel *LabelPromptMan = nullptr;
    std::array<TImage *, 16> ImagePos{};    // [1..15] ladder marks
    TLabel *LabelNumLoad = nullptr;

    TThreadedTimer *Timer = nullptr;
    TThreadedTimer *TimerForMenu = nullptr;
    TScreenSize *ScreenSize = nullptr;

    // Handlers and game steps.
    void LabelBtnCloseMouseDown();
    void LabelBtnCloseMouseUp();
    void LabelBtnAboutMouseDown();
    void LabelBtnAboutMouseUp();
    void LabelBtnNewGameMouseDown();
    void LabelBtnNewGameMouseUp();
    void LabelNewNameMouseDown();
    void LabelNewNameMouseUp();
    void LabelClkMouseDown(int position);
    void LabelClkMouseUp(int position);
    void LabelPrompt50Click();
    void LabelPromptTelClick();
    void LabelPromptManClick();
    void TimerTimer();
    void TimerForMenuTimer();
    void ScreenSizeErrorSwitch(quint16 errorCode);

    bool LoadQuestionBase();
    void UpdateGameCounter();
    void StartGame();
    void ProgressOnRightAnswer();
    void DrawQuestion();
    void EndGameWrongAnswer(const QString &chosenText);
    void TakeMoney();
    void TimeOut();
    void EndOfGame();

    // Loads a named picture into a picture element.
    static void LoadPicture(TImage *image, const QString &name);

    // Full screen or a resizable window (F11, --window).
    void ToggleFullScreen();
    bool IsFullScreen() const { return m_fullScreen; }
    void SetStartInWindow(bool inWindow) { m_startInWindow = inWindow; }

protected:
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void ShowFullScreen();
    void ShowInWindow();
    void RememberWindowMode();
    void BuildStage();
    void BuildPanel();
    void FormCreate();
    void SetMark(int question, const QString &picture);
    void ShowLoadProgress(qint64 done, qint64 total);
    void ReturnToIdle();
    void RecordGame();

    GameState &m_state;
    RandomSource &m_random;
    PlatformServices &m_platform;
    QuestionBase m_base;
    LeaderTable m_leaders;
    Windows m_windows;
    QString m_loadedPath;       // the base the current game was read from
    QByteArray m_loadedDigest;  // and its exact bytes
    QList<AskedQuestion> m_asked; // what this game asked, in order
    bool m_closing = false;
    bool m_fullScreen = true;
    bool m_startInWindow = false;
    QSize m_windowSize{800, 600}; // the window's size when it is not full screen
    bool m_busy = false; // a load or a rewrite is under way
};
