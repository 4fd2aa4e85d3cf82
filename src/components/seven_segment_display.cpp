// SPDX-License-Identifier: GPL-3.0-or-later
#include "seven_segment_display.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize SizeAtCreation(92, 34);
constexpr auto ComponentVersion = u"1.0";

using PassOrder = std::array<int, LcdSegmentCount>;

// The order in which the eight segment passes run, without animation and for
// anSpiral .. anRight.
constexpr PassOrder StillOrder = {1, 2, 3, 8, 4, 5, 6, 7};
constexpr PassOrder AnimatedOrder[] = {
    {8, 4, 2, 1, 3, 6, 7, 5}, // anSpiral
    {7, 6, 5, 8, 4, 3, 2, 1}, // anUp
    {1, 2, 3, 8, 4, 5, 6, 7}, // anDown
    {6, 3, 7, 8, 4, 1, 5, 2}, // anLeft
    {2, 5, 1, 8, 4, 7, 3, 6}, // anRight
};
constexpr int PausesPerChange = LcdSegmentCount - 1;

// Runs the event loop until `until` on the paint's clock.
void WaitUntil(const QElapsedTimer &clock, qint64 until)
{
    const qint64 remaining = until - clock.elapsed();
    if (remaining <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(remaining), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Dots are laid out pixel by pixel: the rasteriser's own ellipses of two or
// three pixels come out lopsided.
void FillDisc(QPainter &painter, const QRect &box, const QColor &color)
{
    for (const QRect &row : LcdDiscRows(box))
        painter.fillRect(row, color);
}

} // namespace

SevenSegmentDisplay::SevenSegmentDisplay(QWidget *parent) : QWidget(parent)
{
    // Every paint covers the whole area, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(SizeAtCreation);
}

void SevenSegmentDisplay::SetAbout(DisplayAbout about)
{
    if (about != abAbout)
        return;
    QMessageBox::information(this, u"О компоненте"_s,
                             u"SevenSegmentDisplay — семисегментный индикатор\nВерсия %1"_s.arg(ComponentVersion));
    if (m_isPainting)
        m_repaintAgain = true;
    update();
}

template <typename T>
void SevenSegmentDisplay::Store(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    if (m_isPainting)
        m_repaintAgain = true;
    update();
}

void SevenSegmentDisplay::SetColor(const QColor &color) { Store(m_color, color); }
void SevenSegmentDisplay::SetDigitNum(int count) { Store(m_digitNum, count); }
void SevenSegmentDisplay::SetDigitSpacing(int pixels) { Store(m_digitSpacing, pixels); }
void SevenSegmentDisplay::SetDotDisplay(bool dots) { Store(m_dotDisplay, dots); }
void SevenSegmentDisplay::SetDotSpacing(int pixels) { Store(m_dotSpacing, pixels); }
void SevenSegmentDisplay::SetDoubleBuffer(bool buffered) { Store(m_doubleBuffer, buffered); }
void SevenSegmentDisplay::SetGapX(int pixels) { Store(m_gapX, pixels); }
void SevenSegmentDisplay::SetGapY(int pixels) { Store(m_gapY, pixels); }
void SevenSegmentDisplay::SetOffColor(const QColor &color) { Store(m_offColor, color); }
void SevenSegmentDisplay::SetOnColor(const QColor &color) { Store(m_onColor, color); }
void SevenSegmentDisplay::SetPreview(bool preview) { Store(m_preview, preview); }
void SevenSegmentDisplay::SetSegmentSize(int pixels) { Store(m_segmentSize, pixels); }

void SevenSegmentDisplay::SetValue(const QString &text)
{
    if (text == m_value)
        return;
    const QString old = m_value;
    m_value = NormalizeLcdValue(text);
    if (m_onChange) {
        const DisplayChangeHandler handler = m_onChange;
        handler(this, old, m_value);
    }
    m_changed = true;
    if (m_isPainting)
        m_repaintAgain = true;
    update();
}

bool SevenSegmentDisplay::AnimationDue() const
{
    return m_changed && m_animation != anNone && m_animationDelay > 0;
}

void SevenSegmentDisplay::paintEvent(QPaintEvent *)
{
    if (m_presentOnly && !m_changed) {
        m_presentOnly = false;
    } else if (!m_isPainting) {
        m_presentOnly = false;
        if (AnimationDue()) {
            // An animation waits between its steps and shows each one, which a
            // paint event cannot do; it runs from the event loop instead, and the
            // control shows its current picture until then.
            if (!m_animationQueued) {
                m_animationQueued = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_animationQueued = false;
                        Paint();
                        // The last steps may not have been shown (no time left
                        // for a pause): bring the finished picture on screen
                        // without painting it again.
                        m_presentOnly = true;
                        update();
                    },
                    Qt::QueuedConnection);
            }
        } else {
            Paint();
        }
    }
    QPainter painter(this);
    // Drawn in design pixels, the picture is scaled with the window.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_shown.size() == size())
        painter.drawImage(0, 0, m_shown);
    else
        painter.fillRect(rect(), m_color);
}

void SevenSegmentDisplay::Paint()
{
    if (m_isPainting)
        return;
    m_isPainting = true;
    QElapsedTimer clock;
    clock.start();

    // What this paint brings on screen. A change made during an animation's
    // waits sets the flag again and is painted after this one.
    const QString value = m_value;
    const bool changed = m_changed;
    m_changed = false;
    m_repaintAgain = false;

    QImage offscreen;
    if (m_doubleBuffer && !size().isEmpty())
        offscreen = QImage(size(), QImage::Format_RGB32);
    const bool direct = offscreen.isNull();
    if (direct && m_shown.size() != size())
        m_shown = QImage(size(), QImage::Format_RGB32);
    QImage &surface = direct ? m_shown : offscreen;
    surface.fill(m_color);

    DisplayAnimation animation = changed ? m_animation : anNone;
    if (animation == anRandom)
        animation = static_cast<DisplayAnimation>(anSpiral + QRandomGenerator::global()->bounded(5));
    const bool animate = animation != anNone && animation != anRandom;
    const PassOrder &order = animate ? AnimatedOrder[animation - anSpiral] : StillOrder;

    const LcdGeometry g = m_dotDisplay
                              ? LcdDotGeometry(size(), m_digitNum, m_digitSpacing, m_dotSpacing, m_segmentSize)
                              : LcdBarGeometry(size(), m_digitNum, m_digitSpacing, m_segmentSize, m_gapX, m_gapY);
    if (g.Drawable() && !surface.isNull()) {
        const QList<bool> every(g.CellCount, true);
        bool alive = true;
        if (value.isEmpty()) {
            alive = DrawCells(surface, g, SplitLcdCells(QString(), g.CellCount), every, every, order, animate,
                              m_animationDelay, clock);
        } else {
            const QList<LcdCell> before = SplitLcdCells(m_previous, g.CellCount);
            const QList<LcdCell> now = SplitLcdCells(value, g.CellCount);
            DrawCells(surface, g, before, every, every, StillOrder, false, 0, clock);
            QList<bool> segmentsOf(g.CellCount), pointsOf(g.CellCount);
            for (int i = 0; i < g.CellCount; ++i) {
                segmentsOf[i] = before[i].Char != now[i].Char;
                pointsOf[i] = before[i].Point != now[i].Point;
            }
            const qint64 budget = std::max<qint64>(0, m_animationDelay - clock.elapsed());
            alive = DrawCells(surface, g, now, segmentsOf, pointsOf, order, animate, budget, clock);
        }
        if (!alive)
            return; // the control was destroyed while the animation waited
    }

    m_previous = value;
    if (!direct)
        m_shown = offscreen;
    m_isPainting = false;
    m_paintDuration = static_cast<quint32>(clock.elapsed());
    if (m_repaintAgain || m_changed)
        update();
}

bool SevenSegmentDisplay::DrawCells(QImage &surface, const LcdGeometry &g, const QList<LcdCell> &cells,
                       const QList<bool> &segmentsOf, const QList<bool> &pointsOf, const PassOrder &order,
                       bool animate, qint64 budget, const QElapsedTimer &clock)
{
    const qint64 pause = animate ? std::max<qint64>(0, (budget - clock.elapsed()) / PausesPerChange) : 0;
    {
        QPainter painter(&surface);
        for (int i = 0; i < g.CellCount; ++i) {
            if (!pointsOf[i])
                continue;
            const QRect box = LcdPointBox(g, i + 1);
            const QColor color = cells[i].Point ? m_onColor : m_offColor;
            if (g.DotMode)
                FillDisc(painter, box, color);
            else
                painter.fillRect(box, color);
        }
    }

    const QPointer<SevenSegmentDisplay> alive(this);
    qint64 overshoot = 0;
    for (int k = 0; k < LcdSegmentCount; ++k) {
        const qint64 passStart = clock.elapsed();
        {
            QPainter painter(&surface);
            for (int i = 0; i < g.CellCount; ++i)
                if (segmentsOf[i])
                    DrawSegment(painter, g, i + 1, order[k], LcdSegmentMask(cells[i].Char));
        }
        if (pause <= 0)
            continue;
        Show(surface);
        if (k == LcdSegmentCount - 1)
            break;
        // Keep to the schedule: a wait that ran over shortens the next one.
        const qint64 until = passStart + pause - overshoot;
        WaitUntil(clock, until);
        if (!alive)
            return false;
        overshoot = std::clamp<qint64>(clock.elapsed() - until, 0, pause);
    }
    return true;
}

void SevenSegmentDisplay::DrawSegment(QPainter &painter, const LcdGeometry &g, int cell, int segment,
                         std::uint8_t mask) const
{
    const QColor color = LcdSegmentLit(mask, segment) ? m_onColor : m_offColor;
    if (segment == LcdColonSegment) {
        for (const QRect &box : LcdColonBoxes(g, cell))
            FillDisc(painter, box, color);
    } else if (g.DotMode) {
        for (const QRect &box : LcdDotBoxes(g, cell, segment, mask))
            FillDisc(painter, box, color);
    } else {
        painter.setBrush(color);
        painter.setPen(QPen(color, 1));
        const LcdHexagon hexagon = LcdBarHexagon(g, cell, segment);
        painter.drawPolygon(hexagon.data(), int(hexagon.size()));
    }
}

void SevenSegmentDisplay::Show(const QImage &surface)
{
    if (&surface != &m_shown)
        m_shown = surface;
    repaint();
}
