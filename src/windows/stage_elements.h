// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture_button.h"
#include "stage_palette.h"

#include <QRect>
#include <QString>

class QWidget;
class StagePicture;
class StageLabel;

// The elements every window is built from, in the stage's fonts and colours.
namespace Elements {

struct Font
{
    QString Family;
    int Pixels = 11;
    bool Bold = false;
};

// A transparent text label, white unless told otherwise.
StageLabel *Text(QWidget *parent, const QRect &box, const Font &font, Qt::Alignment alignment = Qt::AlignCenter,
             const QString &text = {}, QRgb colour = Palette::Text);

// A picture element showing the picture called name, loaded when first painted
// at the scale it is shown at.
StagePicture *Picture(QWidget *parent, const QRect &box, const QString &name);
void ShowPicture(StagePicture *image, const QString &name);

// A button over a picture that changes while it is held, with a white caption.
PictureButton *Button(QWidget *parent, const QRect &box, StagePicture *picture, PictureButton::Look look,
                      const QString &caption = {}, const Font &font = {});

// The «Ok» button of the Top 5 and the help on stage, which hides window when
// clicked.
PictureButton *OkButton(QWidget *stage, QWidget *window, const QRect &box, const QString &toolTip);

} // namespace Elements
