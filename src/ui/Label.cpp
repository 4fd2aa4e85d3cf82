#include "Label.h"

#include <QMouseEvent>

TLabel::TLabel(QWidget *parent, const QRect &geometry, const QString &text) : QLabel(text, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
    if (geometry.isValid())
        setGeometry(geometry);
}

void TLabel::SetFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    setFont(f);
    if (m_autoSize)
        adjustSize();
}

void TLabel::SetTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TLabel::TextColor() const
{
    return palette().color(QPalette::WindowText);
}

void TLabel::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (autoSize)
        adjustSize();
}

void TLabel::SetCaption(const QString &text)
{
    setText(text);
    if (m_autoSize)
        adjustSize();
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    event->accept();
    Q_EMIT MouseDown(event->button());
}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool wasPressed = m_pressed;
    m_pressed = false;
    Q_EMIT MouseUp(event->button());
    // A click is the ordinary one: the left button pressed and released on the label.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}
