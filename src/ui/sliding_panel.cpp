// SPDX-License-Identifier: GPL-3.0-or-later
#include "sliding_panel.h"

#include <algorithm>
#include <cmath>

namespace {
// Half a pixel a millisecond: the whole way in half a second. The panel moves
// as far as the time since its last frame asks, fifty frames a second: on X11
// each frame costs about three wake-ups (the timer, and the round trip Qt makes
// to the X server before painting over what it has just sent), and sixty
// frames a second would wake the game some 170 times a second while it slides.
constexpr double PixelsPerMs = 0.5;
constexpr int FrameMs = 20;
} // namespace

SlidingPanel::SlidingPanel(QWidget *stage, const QRect &open, int parkedLeft, const QColor &color,
                           std::function<std::optional<QPoint>()> pointer)
    : StagePanel(stage, open, color), m_openLeft(open.left()), m_parkedLeft(parkedLeft), m_stage(stage->size()),
      m_pointer(std::move(pointer))
{
    m_steps.setInterval(FrameMs);
    connect(&m_steps, &QTimer::timeout, this, &SlidingPanel::step);
    m_peek.setSingleShot(true);
    connect(&m_peek, &QTimer::timeout, this, &SlidingPanel::pointerMoved);
}

void SlidingPanel::Peek(int ms)
{
    m_peek.start(ms);
    pointerMoved();
}

void SlidingPanel::pointerMoved()
{
    // Asked once per move, not once per frame: asking the display where the
    // pointer is waits for its answer.
    m_lastPointer = m_pointer();
    if (!m_steps.isActive()) {
        m_sinceStep.start();
        m_steps.start();
    }
}

int SlidingPanel::PointerTarget(const std::optional<QPoint> &pointer, const QSize &stage)
{
    // Throwing the pointer to the screen's right edge opens the panel: the
    // margin right of a centred stage, or the last column of a stage drawn a
    // hair smaller than the screen, counts as the panel's strip.
    if (!pointer || pointer->x() < 0 || pointer->y() < 0 || pointer->y() >= stage.height())
        return -1;
    return pointer->x();
}

void SlidingPanel::step()
{
    // In while the pointer is right of the panel's left edge (or while it
    // peeks), out otherwise; at rest the timer sleeps until the pointer moves
    // again.
    const int x = m_peek.isActive() ? m_stage.width() : PointerTarget(m_lastPointer, m_stage);
    const int left = Left();
    const int pixels = std::max(1, int(std::lround(m_sinceStep.restart() * PixelsPerMs)));
    if (left < x && left > m_openLeft)
        SetLeft(std::max(m_openLeft, left - pixels));
    else if (left > x && left < m_parkedLeft)
        SetLeft(std::min(m_parkedLeft, left + pixels));
    else
        m_steps.stop();
}
