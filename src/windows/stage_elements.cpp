// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_elements.h"

#include "stage_picture.h"
#include "stage_label.h"
#include "picture_loader.h"
#include "stage_fonts.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcPictures, "kvizarion.pictures", QtWarningMsg)

namespace Elements {

StageLabel *Text(QWidget *parent, const QRect &box, const Font &font, Qt::Alignment alignment, const QString &text,
             QRgb colour)
{
    auto *label = new StageLabel(parent, box, text);
    label->SetFont(font.Family, font.Pixels, font.Bold);
    label->setAlignment(alignment);
    label->SetTextColor(QColor(colour));
    return label;
}

void ShowPicture(StagePicture *image, const QString &name)
{
    image->SetPictureSource(name, [](const QString &picture, qreal scale) {
        const PictureResult loaded = LoadPicture(picture, scale);
        if (!loaded)
            qCWarning(lcPictures) << loaded.Error;
        return loaded.Image;
    });
}

StagePicture *Picture(QWidget *parent, const QRect &box, const QString &name)
{
    auto *image = new StagePicture(parent, box);
    ShowPicture(image, name);
    return image;
}

PictureButton *Button(QWidget *parent, const QRect &box, StagePicture *picture, PictureButton::Look look,
                      const QString &caption, const Font &font)
{
    auto *button = new PictureButton(parent, box, picture, look, caption);
    if (!font.Family.isEmpty())
        button->SetFont(font.Family, font.Pixels, font.Bold);
    button->setAlignment(Qt::AlignCenter);
    button->SetTextColor(Qt::white);
    return button;
}

PictureButton *OkButton(QWidget *stage, QWidget *window, const QRect &box, const QString &toolTip)
{
    auto *ok = Button(stage, box, Picture(stage, box, u"Top5Ok"_s), PictureButton::Look::PictureWhileReleased,
                      u"Ok"_s, {StageFonts::Sans, 21, true});
    ok->setObjectName(u"okButton"_s);
    ok->setToolTip(toolTip);
    QObject::connect(ok, &PictureButton::clicked, window, &QWidget::hide);
    return ok;
}

} // namespace Elements
