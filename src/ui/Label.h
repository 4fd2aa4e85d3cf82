#pragma once

#include <QLabel>

// A transparent text label that also serves as a button: it reports mouse down
// and mouse up with any mouse button, a click with the left one, and keeps the
// mouse while a button is held (Qt's implicit grab), so the release always
// reaches it.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent, const QRect &geometry = {}, const QString &text = {});

    // Font by pixel height, as the windows' layouts give it.
    void SetFont(const QString &family, int pixelSize, bool bold = false, bool italic = false);
    void SetTextColor(const QColor &color);
    QColor TextColor() const;
    // Grows or shrinks to its text whenever the text changes.
    void SetAutoSize(bool autoSize);
    void SetCaption(const QString &text);

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_autoSize = false;
    bool m_pressed = false;
};
