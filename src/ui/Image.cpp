// SPDX-License-Identifier: GPL-3.0-or-later
#include "Image.h"

#include <QPainter>

#include <cmath>

TImage::TImage(QWidget *parent, const QRect &geometry) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (geometry.isValid())
        setGeometry(geometry);
}

void TImage::SetPicture(const QImage &picture)
{
    m_loader = nullptr;
    m_picture = picture;
    m_scale = 1;
    Prepare();
    update();
}

void TImage::SetPictureSource(const QString &name, Loader loader)
{
    m_name = name;
    m_loader = std::move(loader);
    m_picture = QImage();
    m_shown = QImage();
    m_scale = 0;
    update();
}

const QImage &TImage::Picture() const
{
    if (m_loader && m_scale == 0)
        Load(1);
    return m_picture;
}

void TImage::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    Prepare();
    update();
}

qreal TImage::PictureScale(qreal scale)
{
    if (scale <= 1.01)
        return 1;
    return std::ceil(scale * 20) / 20;
}

void TImage::Load(qreal scale) const
{
    m_picture = m_loader(m_name, scale);
    m_scale = scale;
    Prepare();
}

void TImage::Prepare() const
{
    m_shown = QImage();
    if (!m_transparent || m_picture.isNull())
        return;
    m_shown = m_picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = m_shown.pixel(0, m_shown.height() - 1);
    for (int y = 0; y < m_shown.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_shown.scanLine(y));
        for (int x = 0; x < m_shown.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_loader) {
        const qreal wanted = PictureScale(painter.deviceTransform().m11());
        if (wanted != m_scale)
            Load(wanted);
    }
    const QImage &shown = m_transparent ? m_shown : m_picture;
    if (shown.isNull())
        return;
    // Pictures are drawn at their design size from the top-left corner, like
    // the picture elements of a form designer; the element's box only clips.
    // A picture made for a scale carries it as its device pixel ratio, so it
    // meets the screen pixel for pixel.
    painter.drawImage(QPoint(0, 0), shown);
}
