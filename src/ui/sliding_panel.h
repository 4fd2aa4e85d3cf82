// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_panel.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <optional>

// A panel at the right edge of its stage that slides in while the pointer is
// over the strip of it that shows, or anywhere in the window right of that
// strip, and out again when the pointer leaves it for the left or leaves the
// window, at half a pixel a millisecond, about fifty frames a second, and no
// work at all at rest. It can also show itself once for a while (Peek).
class SlidingPanel : public StagePanel
{
    Q_OBJECT

public:
    // pointer gives the pointer's position in the stage's coordinates, or
    // nothing while it is outside the window.
    SlidingPanel(QWidget *stage, const QRect &open, int parkedLeft, const QColor &color,
                 std::function<std::optional<QPoint>()> pointer);

    // The pointer moved: the panel looks where it is and slides if it must.
    void pointerMoved();
    // Slides in, stays for ms and then follows the pointer again.
    void Peek(int ms);

    // The x the panel's left edge heads for (it slides in while its left edge
    // is left of it, out while right of it): the pointer's own x while the
    // pointer is in the window within the stage's height and not left of the
    // stage, the right margin of a centred stage included; -1 (out) otherwise.
    static int PointerTarget(const std::optional<QPoint> &pointer, const QSize &stage);

private:
    void step();

    int m_openLeft;
    int m_parkedLeft;
    QSize m_stage;
    std::function<std::optional<QPoint>()> m_pointer;
    std::optional<QPoint> m_lastPointer;
    QTimer m_steps;
    QElapsedTimer m_sinceStep;
    QTimer m_peek;
};
