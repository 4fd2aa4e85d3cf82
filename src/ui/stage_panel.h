// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A child area with its own background that clips its children and can move.
class StagePanel : public QWidget
{
    Q_OBJECT

public:
    StagePanel(QWidget *parent, const QRect &geometry, const QColor &color);

    int Left() const { return m_left; }
    // Moves the panel's left edge to left (stage pixels). Drawn as a layer of
    // its own (StageWindow::SetOwnLayer), the panel lands on whole screen
    // pixels: its picture is then copied as it is, never made again for the
    // fraction of a pixel a stage pixel falls on at the window's scale.
    void SetLeft(int left);

private:
    int m_left = 0;
};
