// SPDX-License-Identifier: GPL-3.0-or-later
#include "stage_window.h"

#include "picture_loader.h"
#include "stage_picture.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr QSize MainStage{800, 600};

// The stage as an item of the scene. Where one of its opaque layers lies over
// it, the stage is not painted: the layer's picture covers it, and a layer
// moving over the stage repaints only the strip it uncovers.
class StageProxy : public QGraphicsProxyWidget
{
public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        QRegion shown(option->exposedRect.toAlignedRect());
        // An edge of a layer inside the stage may fall within a screen pixel:
        // the stage pixel along it (or the screen pixel, when larger) is
        // painted still.
        const qreal scale = painter->worldTransform().m11();
        const int edge = scale >= 1 ? 1 : int(std::ceil(1 / scale));
        const QRectF stage = rect();
        for (const QGraphicsItem *layer : childItems()) {
            const auto *proxy = qgraphicsitem_cast<const QGraphicsProxyWidget *>(layer);
            if (!proxy || !proxy->isVisible() || !proxy->widget() || !proxy->widget()->autoFillBackground())
                continue;
            const QRectF covered = proxy->mapRectToParent(proxy->boundingRect());
            shown -= covered.toRect().adjusted(
                covered.left() > stage.left() ? edge : 0, covered.top() > stage.top() ? edge : 0,
                covered.right() < stage.right() ? -edge : 0, covered.bottom() < stage.bottom() ? -edge : 0);
        }
        for (const QRect &part : shown) {
            QStyleOptionGraphicsItem partOption(*option);
            partOption.exposedRect = part;
            QGraphicsProxyWidget::paint(painter, &partOption, widget);
        }
    }
};
const QColor WindowColor{16, 8, 41};
// The main window's scale as it is shown now (0 before it has one): dialogs
// keep their size relative to the stage, full screen or in a window.
qreal g_mainScale = 0;
} // namespace

StageWindow::StageWindow(QSize designSize, QWidget *parent)
    : QGraphicsView(parent), m_designSize(designSize)
{
    // A window with an owner is its dialog: every window manager keeps it above
    // its owner (transient for it) instead of letting a click on the owner bury it.
    setWindowFlags((parent ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    // No smooth picture transform for the whole window: with it, Qt draws even
    // a picture copied pixel for pixel (a stage picture, a layer moved as a
    // picture) row by row on its thread pool, waking its threads on every
    // frame. The elements that draw a picture scaled ask for it themselves.
    setRenderHints(QPainter::TextAntialiasing);
    // Only what changed is painted again, as one rectangle: a countdown tick
    // repaints its digits, a sliding panel the strip it covers, and each frame
    // goes to the screen in one piece.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);

    m_scene = new QGraphicsScene(this);
    // A handful of items, one of them moving: an index of them would be
    // rebuilt on every frame of a slide and never pays for itself.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_stage = new QWidget;
    m_stage->setFixedSize(designSize);
    m_stage->setAttribute(Qt::WA_StyledBackground, false);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(designSize)));
    setScene(m_scene);
    SetColor(WindowColor);

    const qreal scale = StageScale();
    resize((QSizeF(designSize) * scale).toSize());
    FitStage();
}

StageWindow::~StageWindow()
{
    if (IsMainForm())
        g_mainScale = 0;
    if (!m_proxy)
        delete m_stage;
}

void StageWindow::SetColor(const QColor &color)
{
    setBackgroundBrush(color);
    QPalette palette = m_stage->palette();
    palette.setColor(QPalette::Window, color);
    m_stage->setPalette(palette);
    m_stage->setAutoFillBackground(true);
}

bool StageWindow::IsMainForm() const
{
    return !parentWidget() && m_designSize == MainStage;
}

qreal StageWindow::StageScale()
{
    if (g_mainScale > 0)
        return g_mainScale;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1.0;
    const QSize available = screen->geometry().size();
    return std::max(0.25, std::min(qreal(available.width()) / MainStage.width(),
                                   qreal(available.height()) / MainStage.height()));
}

qreal StageWindow::DialogScale()
{
    // A stage shown a pixel or two smaller than its design size (a window
    // frame, a rounding) leaves the dialogs at their own size.
    const qreal scale = StageScale();
    return qAbs(scale - 1.0) < 0.02 ? 1.0 : scale;
}

void StageWindow::ShowCentred()
{
    m_fillScreen = false;
    resize((QSizeF(m_designSize) * DialogScale()).toSize());
    // A dialog follows its owner until the player moves it: the owner's window
    // may still be finding its place (full screen, the window manager's
    // placement) when the dialog first shows.
    m_followOwner = true;
    if (QWidget *owner = parentWidget(); owner && !m_watchingOwner) {
        owner->window()->installEventFilter(this);
        m_watchingOwner = true;
    }
    Recentre();
    show();
    raise();
    if (!windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        activateWindow();
}

void StageWindow::FillScreen()
{
    m_fillScreen = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    showFullScreen();
}

void StageWindow::SetFormEnabled(bool enabled)
{
    // Qt disables owned windows along with their owner: a dialog that disables
    // the window it belongs to would lock itself out. Owned windows not disabled
    // on their own are enabled again.
    QList<QWidget *> owned;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && !child->testAttribute(Qt::WA_ForceDisabled))
            owned.append(child);
    }
    setEnabled(enabled);
    for (QWidget *window : owned)
        window->setEnabled(true);
}

QPoint StageWindow::ScreenToStage(const QPoint &global) const
{
    return mapToScene(viewport()->mapFromGlobal(global)).toPoint();
}

void StageWindow::showEvent(QShowEvent *event)
{
    // The stage joins the scene when the window is first shown, once the
    // window has built its elements: children made after a widget is shown
    // would stay hidden.
    if (!m_proxy) {
        m_proxy = new StageProxy;
        m_proxy->setWidget(m_stage);
        m_scene->addItem(m_proxy);
        m_proxy->setPos(0, 0);
        for (QWidget *layer : m_layers)
            EmbedLayer(layer);
    }
    // Transient for the owner's window (X11 WM_TRANSIENT_FOR, Wayland
    // xdg_toplevel.set_parent), also when the owner's window was made after ours.
    QWidget *above = m_transientFor ? m_transientFor.data() : parentWidget();
    if (above && windowHandle() && above->window()->windowHandle())
        windowHandle()->setTransientParent(above->window()->windowHandle());
    QGraphicsView::showEvent(event);
    if (event->spontaneous())
        return;
    if (auto *owner = qobject_cast<StageWindow *>(parentWidget()); owner && m_blocksOwner)
        owner->SetFormEnabled(false);
    FormShow();
}

void StageWindow::EmbedLayer(QWidget *layer)
{
    // A child of the stage is painted with the stage: moving it would paint the
    // stage and the whole child again on every frame. As an item of its own in
    // the scene, kept as a picture in screen pixels, a move is a copy of that
    // picture over the strip of stage it uncovers.
    QFont font = layer->font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    const QRect geometry = layer->geometry();
    const bool shown = !layer->isHidden();
    layer->setParent(nullptr);
    layer->setFont(font);
    layer->setGeometry(geometry);
    QGraphicsProxyWidget *proxy = m_scene->addWidget(layer);
    // Above the stage and cut at its edges, as a child of it is.
    proxy->setParentItem(m_proxy);
    m_proxy->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    proxy->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    layer->setVisible(shown);
}

void StageWindow::hideEvent(QHideEvent *event)
{
    QGraphicsView::hideEvent(event);
    if (event->spontaneous())
        return;
    if (auto *owner = qobject_cast<StageWindow *>(parentWidget()); owner && m_blocksOwner)
        owner->SetFormEnabled(true);
    FormHide();
    if (m_releasedWhileHidden) {
        for (StagePicture *picture : Elements<StagePicture>())
            picture->Release();
        ReleaseUnusedPictures();
        // The native window and its screen buffer go once the hiding is over;
        // showing the window makes them again.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible() && testAttribute(Qt::WA_WState_Created))
                destroy();
        });
    }
}

void StageWindow::AfterNextFrame(std::function<void()> work)
{
    m_afterFrame.push_back(std::move(work));
    viewport()->update();
}

void StageWindow::SetStageHeld(bool held)
{
    if (held == m_stageHeld)
        return;
    m_stageHeld = held;
    viewport()->update();
}

bool StageWindow::viewportEvent(QEvent *event)
{
    bool handled = false;
    if (event->type() == QEvent::Paint && m_stageHeld) {
        QPainter(viewport()).fillRect(static_cast<QPaintEvent *>(event)->rect(), backgroundBrush());
        handled = true;
    } else {
        handled = QGraphicsView::viewportEvent(event);
    }
    // The painted frame goes to the screen as the paint event ends: the work
    // waiting for it is queued behind it.
    if (event->type() == QEvent::Paint && !m_afterFrame.empty()) {
        for (std::function<void()> &work : std::exchange(m_afterFrame, {}))
            QTimer::singleShot(0, this, std::move(work));
    }
    return handled;
}

void StageWindow::drawBackground(QPainter *painter, const QRectF &rect)
{
    // The stage paints its own background: the window's colour goes only to
    // the margins around it, not under every frame of the stage.
    const QRegion margins = QRegion(rect.toAlignedRect()) - QRegion(m_scene->sceneRect().toRect());
    for (const QRect &margin : margins)
        painter->fillRect(margin, backgroundBrush());
}

void StageWindow::closeEvent(QCloseEvent *event)
{
    FormClose();
    QGraphicsView::closeEvent(event);
}

void StageWindow::Recentre()
{
    // Centred on the window it belongs to, or on the screen.
    QRect around;
    if (QWidget *owner = parentWidget(); owner && owner->window()->isVisible())
        around = owner->window()->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        around = screen->geometry();
    if (around.isValid())
        move(around.center() - QPoint(width() / 2, height() / 2));
}

bool StageWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_watchingOwner && parentWidget() && watched == parentWidget()->window() && isVisible() && m_followOwner &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Recentre();
    return QGraphicsView::eventFilter(watched, event);
}

void StageWindow::keyPressEvent(QKeyEvent *event)
{
    // A key held down acts once: its repeats are swallowed.
    if (event->isAutoRepeat() && IsFormKey(event)) {
        event->accept();
        return;
    }
    if (FormKeyDown(event))
        event->accept();
    else
        QGraphicsView::keyPressEvent(event);
}

void StageWindow::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    FitStage();
}

void StageWindow::FitStage()
{
    // Uniform scale, the largest that fits, edge to edge (an 800 x 600 stage on
    // an 800 x 600 screen at exactly 1); the margins show the background. A
    // dialog, sized to the dialogs' scale in whole pixels, is drawn at exactly
    // that scale: every window then shows the same pictures at the same scale.
    const QSize view = viewport()->size();
    if (view.isEmpty())
        return;
    qreal scale = std::min(qreal(view.width()) / m_designSize.width(), qreal(view.height()) / m_designSize.height());
    if (!m_fillScreen && !IsMainForm() && view == (QSizeF(m_designSize) * DialogScale()).toSize())
        scale = DialogScale();
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(m_scene->sceneRect().center());
    if (IsMainForm() && isVisible())
        g_mainScale = scale;
}
