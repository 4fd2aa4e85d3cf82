// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form.h"

#include <QString>

#include <array>

class PlatformServices;
class QTimer;
class RandomSource;
class TFormMain;
class TImage;
class TLabel;
class TThreadedTimer;

// The telephone lifeline: a keypad, a 30-second countdown and the friend's
// words. The player dials five to seven digits and calls; three seconds after
// the call or the time-out the window hides and its last words become the
// host's speech. It disables the main window while it is up.
class TFormPromptTelephone : public TForm
{
    Q_OBJECT

public:
    TFormPromptTelephone(TFormMain &main, RandomSource &random, PlatformServices &platform,
                         QWidget *parent = nullptr);
    ~TFormPromptTelephone() override;

    TImage *ImageForm = nullptr;
    TLabel *LabelTitle = nullptr;
    std::array<TImage *, 10> ImageDigit{}; // [0..9] = Image0 .. Image9
    std::array<TLabel *, 10> LabelDigit{}; // [0..9] = Label0 .. Label9
    TImage *ImageStartNum = nullptr;
    TLabel *LabelStartNum = nullptr;
    TImage *ImageReset = nullptr;
    TLabel *LabelReset = nullptr;
    TLabel *LabelTimer = nullptr;
    TLabel *LabelNumber = nullptr;
    TLabel *LabelDialog = nullptr;

    TThreadedTimer *Timer = nullptr;
    QTimer *TimerAutoClose = nullptr;

    void LabelDigitMouseDown(int digit);
    void LabelDigitMouseUp(int digit);
    void LabelStartNumMouseDown();
    void LabelStartNumMouseUp();
    void LabelResetMouseDown();
    void LabelResetMouseUp();
    void TimerTimer();
    void TimerAutoCloseTimer();
    void LabelTitleMouseDown();

    int CallSecondsLeft() const { return m_callSecondsLeft; }
    qint32 DialledNumber() const { return m_dialledNumber; }
    qint32 FriendDivisor() const { return m_friendDivisor; }
    QString FriendAnswer() const { return m_friendAnswer; }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void FormShow() override;
    void FormHide() override;
    void FormClose() override;

private:
    void PlaceCall();
    void SetKeysEnabled(bool enabled);
    std::array<TLabel *, 12> Keys() const;
    std::array<TImage *, 12> KeyPictures() const;

    TFormMain &m_main;
    RandomSource &m_random;
    PlatformServices &m_platform;

    int m_callSecondsLeft = 30;
    qint32 m_dialledNumber = 0;
    qint32 m_friendDivisor = 1;
    QString m_friendAnswer;
};
