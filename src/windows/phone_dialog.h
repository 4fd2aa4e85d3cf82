// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_dialog.h"

#include <QString>
#include <QTimer>

#include <array>

class PictureButton;
class PlatformServices;
class StageLabel;

// The telephone lifeline: a keypad, a 30-second countdown and the friend's
// words. The player dials five to seven digits and calls; three seconds after
// the call or the time-out the window hides, and its last words go to the host.
class PhoneDialog : public StageDialog
{
    Q_OBJECT

public:
    explicit PhoneDialog(PlatformServices &platform, QWidget *parent = nullptr);

    int callSecondsLeft() const { return m_secondsLeft; }

public Q_SLOTS:
    // Opens the telephone for the player's call.
    void startCall(const QString &player);
    // The friend's words once the call was placed.
    void showFriendWords(const QString &words);
    // One second of the call's countdown (the window's own timer calls it).
    void countDown();

Q_SIGNALS:
    void callPlaced(const QString &digits);
    // A digit the number took, and each second of the call's countdown.
    void digitDialled(int digit);
    void secondPassed(int secondsLeft);
    // The window hid: the last words said in it.
    void callEnded(const QString &lastWords);

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool IsFormKey(const QKeyEvent *event) const override;
    void FormHide() override;

private:
    void dial(int digit);
    void placeCall();
    void setKeysEnabled(bool enabled);
    void hangUpSoon();

    std::array<PictureButton *, 10> m_digitKey{};
    PictureButton *m_callKey = nullptr;
    PictureButton *m_resetKey = nullptr;
    StageLabel *m_countdown = nullptr;
    StageLabel *m_number = nullptr;
    StageLabel *m_speech = nullptr;
    QTimer m_seconds;
    QTimer m_hangUp;

    QString m_player;
    int m_secondsLeft = 30;
};
