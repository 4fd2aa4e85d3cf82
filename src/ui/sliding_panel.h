// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_panel.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// A panel at the right edge of its stage that slides in while the pointer is
// over the strip of it that shows, and out again when the pointer leaves it
// for the left or leaves the stage at half a pixel a millisecond, about sixty
// frames a second, and no work at all at rest. It can also show itself once for a while (Peek).
class SlidingPanel : public StagePanel
{
    Q_OBJECT

public:
    // pointer gives the pointer's position in the stage's coordinates.
    SlidingPanel(QWidget *stage, const QRect &open, int parkedLeft, const QColor &color,
                 std::function<QPoint()> pointer);

    // The pointer moved: the panel looks where it is and slides if it must.
    void pointerMoved();
    // Slides in, stays for ms and then follows the pointer again.
    void Peek(int ms);

private:
    void step();

    int m_openLeft;
    int m_parkedLeft;
    std::function<QPoint()> m_pointer;
    QPoint m_lastPointer;
    QTimer m_steps;
    QElapsedTimer m_sinceStep;
    QTimer m_peek;
};
