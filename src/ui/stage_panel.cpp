// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_panel.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

#include <cmath>

StagePanel::StagePanel(QWidget *parent, const QRect &geometry, const QColor &color) : QWidget(parent)
{
    setGeometry(geometry);
    m_left = geometry.left();
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void StagePanel::SetLeft(int left)
{
    m_left = left;
    QGraphicsProxyWidget *layer = graphicsProxyWidget();
    const QList<QGraphicsView *> views = layer && layer->scene() ? layer->scene()->views() : QList<QGraphicsView *>();
    if (views.isEmpty()) {
        move(left, y());
        return;
    }
    // The layer's corner on the screen, rounded to a whole pixel, back in stage
    // pixels: the proxy then moves the panel itself to the nearest stage pixel.
    const QTransform toScreen = layer->parentItem() ? layer->parentItem()->sceneTransform() * views.first()->viewportTransform()
                                                    : views.first()->viewportTransform();
    const QPointF corner = toScreen.map(QPointF(left, layer->pos().y()));
    const QPointF snapped(std::round(corner.x()), std::round(corner.y()));
    layer->setPos(toScreen.inverted().map(snapped));
}
