#pragma once

#include <QImage>
#include <QWidget>

// A picture element. With Transparent set, every pixel of the picture's
// bottom-left colour is see-through.
class TImage : public QWidget
{
    Q_OBJECT

public:
    explicit TImage(QWidget *parent, const QRect &geometry = {});

    void SetPicture(const QImage &picture);
    const QImage &Picture() const { return m_picture; }
    // The name of the picture last loaded, for tests and diagnostics.
    void SetPictureName(const QString &name) { m_name = name; }
    QString PictureName() const { return m_name; }

    void SetTransparent(bool transparent);
    bool Transparent() const { return m_transparent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Prepare();

    QImage m_picture;
    QImage m_shown;
    QString m_name;
    bool m_transparent = false;
};
