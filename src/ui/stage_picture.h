// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A picture element. A picture's see-through parts (its alpha) show what lies
// beneath.
//
// A picture given by name is loaded when it is first painted, and loaded again
// when it is painted at another scale: a window shows only the pictures it
// needs, and each as sharp as the scale it is shown at.
class StagePicture : public QWidget
{
    Q_OBJECT

public:
    // The picture called name for a scale (1 = its design size).
    using Loader = std::function<QImage(const QString &name, qreal scale)>;

    explicit StagePicture(QWidget *parent, const QRect &geometry = {});

    void SetPicture(const QImage &picture);
    void SetPictureSource(const QString &name, Loader loader);
    // The picture as last loaded; a named one is loaded at its design size when
    // it has not been painted yet.
    const QImage &Picture() const;
    // The name of the picture last given, for tests and diagnostics.
    void SetPictureName(const QString &name) { m_name = name; }
    QString PictureName() const { return m_name; }
    // Lets go of a named picture; it is loaded again when next painted.
    void Release();
    // The scale the picture was last loaded for (0: not loaded yet).
    qreal LoadedScale() const { return m_scale; }

    // The scale a picture is loaded for when shown at scale: exactly that
    // scale, or 1 at and a hair above the design size.
    static qreal PictureScale(qreal scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Load(qreal scale) const;

    mutable QImage m_picture;
    mutable qreal m_scale = 0;
    Loader m_loader;
    QString m_name;
};
