// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_picture.h"

#include <QPainter>

#include <cmath>

StagePicture::StagePicture(QWidget *parent, const QRect &geometry) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (geometry.isValid())
        setGeometry(geometry);
}

void StagePicture::SetPicture(const QImage &picture)
{
    m_loader = nullptr;
    m_picture = picture;
    m_scale = 1;
    update();
}

void StagePicture::SetPictureSource(const QString &name, Loader loader)
{
    m_name = name;
    m_loader = std::move(loader);
    m_picture = QImage();
    m_scale = 0;
    update();
}

void StagePicture::Release()
{
    if (!m_loader)
        return;
    m_picture = QImage();
    m_scale = 0;
}

const QImage &StagePicture::Picture() const
{
    if (m_loader && m_scale == 0)
        Load(1);
    return m_picture;
}

qreal StagePicture::PictureScale(qreal scale)
{
    // Made for the exact scale, a picture meets the screen pixel for pixel and
    // is copied, not resampled, whenever it is painted.
    return scale <= 1.01 ? 1 : scale;
}

void StagePicture::Load(qreal scale) const
{
    m_picture = m_loader(m_name, scale);
    m_scale = scale;
}

void StagePicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QTransform device = painter.deviceTransform();
    if (m_loader) {
        const qreal wanted = PictureScale(device.m11());
        if (wanted != m_scale)
            Load(wanted);
    }
    if (m_picture.isNull())
        return;
    // Pictures are drawn at their design size from the top-left corner, like
    // the picture elements of a form designer; the element's box only clips.
    // A picture made for the scale it is shown at is copied to the screen
    // pixel for pixel from the nearest whole pixel: no resampling, no blur.
    const qreal ratio = m_picture.devicePixelRatio();
    if (device.type() <= QTransform::TxScale && device.m11() == ratio && device.m22() == ratio) {
        // The transform after ours (the window's scale, where the widget sits)
        // is undone, so that the picture lands on whole device pixels 1:1.
        const QTransform after = painter.worldTransform().inverted() * device;
        const QPointF origin = device.map(QPointF(0, 0));
        painter.setWorldTransform(QTransform::fromTranslate(qRound(origin.x()), qRound(origin.y())) *
                                  after.inverted());
        painter.drawImage(QRect(QPoint(0, 0), m_picture.size()), m_picture, m_picture.rect());
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), m_picture);
}
