// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QSize>

#include <functional>
#include <vector>

class QGraphicsProxyWidget;
class QGraphicsScene;

// A window of the game: a borderless top-level window laid out in design pixels
// on its stage widget and shown at the game's uniform scale. The main window
// fills the screen with its stage centred; dialogs are their stage's size times
// the same scale, centred on the screen.
class StageWindow : public QGraphicsView
{
    Q_OBJECT

public:
    explicit StageWindow(QSize designSize, QWidget *parent = nullptr);
    ~StageWindow() override;

    // The widget the window's elements are children of, in design pixels.
    QWidget *Stage() const { return m_stage; }
    QSize DesignSize() const { return m_designSize; }

    // Background colour of the stage and of the margins around it.
    void SetColor(const QColor &color);

    // The scale every window is drawn at: the main window's as it is shown
    // now, or before it is shown the largest that fits the main stage
    // (800 x 600) on the screen.
    static qreal StageScale();
    // The scale dialogs are shown at: the stage's, or exactly 1 when the stage
    // is within a few pixels of its design size.
    static qreal DialogScale();

    // Shows the window centred at its scaled size (dialogs), or filling the
    // screen (the main window, through the screen mode switcher).
    void ShowCentred();
    void FillScreen();

    // Runs work once the window's next frame has been painted: what the first
    // frame does not show waits for it.
    void AfterNextFrame(std::function<void()> work);

    // While held, the window shows only its colour: a large window behind
    // another that must come first (the name dialog at start) does not hold
    // up that one's first frame with its pictures.
    void SetStageHeld(bool held);

    // A window shown now and then gives back its pictures and its screen
    // buffer while it is hidden; both are made again when it shows.
    void SetReleasedWhileHidden(bool released) { m_releasedWhileHidden = released; }

    // Draws a child of the stage as a layer of its own above the stage, for an
    // element that moves over it (the sliding menu): the layer is painted once
    // at the screen's scale and moved as that picture, painted again only where
    // its content changes, and what it uncovers is all of the stage painted.
    // The child leaves the stage (keeping its place and font) when the window
    // is first shown.
    void SetOwnLayer(QWidget *child) { m_layers.push_back(child); }
    // The window's elements of type T (those called name, when one is given):
    // the stage's children, then the layers drawn on their own and theirs,
    // which are no longer the stage's children once the window has shown.
    template <typename T>
    QList<T *> Elements(const QString &name = QString()) const
    {
        QList<T *> found = m_stage->findChildren<T *>(name);
        for (QWidget *layer : m_layers) {
            if (T *element = qobject_cast<T *>(layer); element && (name.isNull() || layer->objectName() == name))
                found.append(element);
            found += layer->findChildren<T *>(name);
        }
        return found;
    }

    // A point in screen coordinates mapped into stage coordinates.
    QPoint ScreenToStage(const QPoint &global) const;

    // Enabling and disabling the window as one unit. The windows it owns (the
    // dialogs created with it as parent) stay usable while it is disabled.
    void SetFormEnabled(bool enabled);
    bool FormEnabled() const { return isEnabled(); }

    // A dialog that keeps the window it belongs to from taking input while it
    // is up, as a modal dialog does; other windows of the owner stay usable.
    void SetBlocksOwner(bool blocks) { m_blocksOwner = blocks; }
    // The window this one is kept above by the window manager (transient for):
    // its owner unless another is given here (null: the owner again).
    void SetTransientFor(QWidget *window) { m_transientFor = window; }

protected:
    // Hooks for the windows built on the kit.
    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual void FormClose() {}
    // The window's keys: true when the key was one of its actions. Other keys
    // go on to the element with the focus (the name entry).
    virtual bool FormKeyDown(QKeyEvent *) { return false; }
    // Whether a key is one of the window's actions; a held one acts once.
    virtual bool IsFormKey(const QKeyEvent *) const { return false; }
    // The player moved the window: it no longer follows its owner.
    void StopFollowingOwner() { m_followOwner = false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    void Recentre();
    void FitStage();
    void EmbedLayer(QWidget *layer);
    bool IsMainForm() const;

    QSize m_designSize;
    QGraphicsScene *m_scene = nullptr;
    QWidget *m_stage = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
    std::vector<QWidget *> m_layers;
    bool m_fillScreen = false;
    bool m_blocksOwner = false;
    QPointer<QWidget> m_transientFor;
    bool m_followOwner = false;
    bool m_watchingOwner = false;
    bool m_releasedWhileHidden = false;
    bool m_stageHeld = false;
    std::vector<std::function<void()>> m_afterFrame;
};
