// SPDX-License-Identifier: GPL-3.0-or-later
#include "sliding_panel.h"

#include <algorithm>
#include <cmath>

namespace {
// Half a pixel a millisecond: the whole way in half a second. The panel moves
// as far as the time since its last frame asks, about sixty frames a second.
constexpr double PixelsPerMs = 0.5;
constexpr int FrameMs = 16;
} // namespace

SlidingPanel::SlidingPanel(QWidget *stage, const QRect &open, int parkedLeft, const QColor &color,
                           std::function<QPoint()> pointer)
    : StagePanel(stage, open, color), m_openLeft(open.left()), m_parkedLeft(parkedLeft), m_pointer(std::move(pointer))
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

void SlidingPanel::step()
{
    // In while the pointer is on the stage right of the panel's left edge (or
    // while it peeks), out otherwise; at rest the timer sleeps until the
    // pointer moves again.
    const QPoint pointer = m_lastPointer;
    const QWidget *stage = parentWidget();
    const bool onStage = stage && stage->rect().contains(pointer);
    const int x = m_peek.isActive() ? stage->width() : onStage ? pointer.x() : -1;
    const int left = Left();
    const int pixels = std::max(1, int(std::lround(m_sinceStep.restart() * PixelsPerMs)));
    if (left < x && left > m_openLeft)
        SetLeft(std::max(m_openLeft, left - pixels));
    else if (left > x && left < m_parkedLeft)
        SetLeft(std::min(m_parkedLeft, left + pixels));
    else
        m_steps.stop();
}
