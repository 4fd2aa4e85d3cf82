// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_end.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket pair shared by every SessionEnd and made only once. The handler writes into end 0 and
// the event loop reads end 1. It stays at -1 while none could be made.
int g_pipe[2] = {-1, -1};
constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};
std::function<void()> *g_recordOnExit = nullptr;
bool g_atExitInstalled = false;

// write is async-signal-safe. errno is saved and restored because the interrupted code may be
// about to read it.
void OnSignal(int signal)
{
    const int saved = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &number, 1);
    errno = saved;
}

// Called from exit(). The function is taken out and the pointer cleared before it runs, so a
// nested exit() finds nothing left to run.
void OnExit()
{
    if (g_recordOnExit) {
        // Run once, even if recording leads to another exit().
        std::function<void()> record = std::move(*g_recordOnExit);
        delete std::exchange(g_recordOnExit, nullptr);
        if (record)
            record();
    }
}

} // namespace

SessionEnd::SessionEnd(std::function<void()> close, std::function<void()> recordOnExit, QObject *parent)
    : QObject(parent), m_close(std::move(close))
{
    // If the pair cannot be made, no handlers are installed and the three signals keep their
    // default action.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
    }
    if (g_pipe[0] >= 0) {
        // Non-blocking on both ends: the handler never stalls on a full buffer, and readSignal's
        // loop ends once the pipe is empty.
        for (const int fd : g_pipe)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SessionEnd::readSignal);
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (const int signal : Signals)
            ::sigaction(signal, &action, nullptr);
    }
    // OnExit runs whatever this points to at exit time.
    g_recordOnExit = new std::function<void()>(std::move(recordOnExit));
    // Registered at most once. If atexit fails, the flag stays false and the next construction
    // tries again.
    if (!g_atExitInstalled)
        g_atExitInstalled = std::atexit(OnExit) == 0;
}

SessionEnd::~SessionEnd()
{
    // From here on the program ends its own way: the signals end it at once.
    for (const int signal : Signals)
        ::signal(signal, SIG_DFL);
    // Without the hook, an exit() after this runs nothing.
    delete g_recordOnExit;
    g_recordOnExit = nullptr;
}

void SessionEnd::readSignal()
{
    char number = 0;
    // Reads every queued signal number; each one runs close and emits ended once.
    while (::read(g_pipe[1], &number, 1) == 1) {
        if (m_close)
            m_close();
        Q_EMIT ended(number);
    }
}
