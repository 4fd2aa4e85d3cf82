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
    // A panel that is a layer of its own is kept as a picture in screen
    // pixels from the first time it moves, so that a frame of a slide is a
    // copy of that picture. Until then the picture costs nothing (2 MB at
    // 1920x1080, 8 MB at 3840x2160 for the menu): made at every slide instead,
    // it would cost each slide a whole drawing of the panel.
    void KeepAsPicture();

private:
    int m_left = 0;
};
