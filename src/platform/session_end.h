// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// The session ending under the game: logging out or shutting down (SIGTERM),
// the terminal closed (SIGHUP), Ctrl+C in it (SIGINT), or the display going
// away (its connection breaks and the program is ended by exit()). A game under
// way is then recorded as closing the window records it.
//
// The signal handler only writes the signal's number into a pipe; the event
// loop reads it and runs close, so nothing but a write happens inside the
// handler. While the object lives, an exit() that ends the program without
// closing the window runs recordOnExit first.
class SessionEnd : public QObject
{
    Q_OBJECT

public:
    SessionEnd(std::function<void()> close, std::function<void()> recordOnExit, QObject *parent = nullptr);
    ~SessionEnd() override;

Q_SIGNALS:
    void ended(int signal);

private:
    void readSignal();

    std::function<void()> m_close;
    QSocketNotifier *m_notifier = nullptr;
};
