#include "Image.h"

#include <QPainter>

TImage::TImage(QWidget *parent, const QRect &geometry) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (geometry.isValid())
        setGeometry(geometry);
}

void TImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    Prepare();
}

void TImage::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    Prepare();
}

void TImage::Prepare()
{
    m_shown = m_picture.convertToFormat(QImage::Format_ARGB32);
    if (m_transparent && !m_shown.isNull()) {
        const QRgb key = m_shown.pixel(0, m_shown.height() - 1);
        for (int y = 0; y < m_shown.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_shown.scanLine(y));
            for (int x = 0; x < m_shown.width(); ++x) {
                if (line[x] == key)
                    line[x] = 0;
            }
        }
    }
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_shown.isNull())
        return;
    QPainter painter(this);
    // Pictures are drawn at their own size from the top-left corner, like the
    // picture elements of a form designer; the element's box only clips.
    painter.drawImage(QPoint(0, 0), m_shown);
}
