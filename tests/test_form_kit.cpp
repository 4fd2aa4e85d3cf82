// SPDX-License-Identifier: GPL-3.0-or-later
// The form kit: labels report mouse down and up with any button, a click with
// the left one, and keep
// the mouse while it is held; transparent pictures drop their bottom-left
// colour; a form shows its design-size stage at one uniform scale.
#include "stage_window.h"
#include "stage_picture.h"
#include "stage_label.h"
#include "stage_panel.h"
#include "sliding_panel.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FormKit, LabelMouseWithAnyButton)
{
    QWidget parent;
    parent.resize(200, 100);
    StageLabel label(&parent, QRect(10, 10, 80, 30), u"Ok"_s);
    QSignalSpy down(&label, &StageLabel::MouseDown);
    QSignalSpy up(&label, &StageLabel::MouseUp);
    QSignalSpy click(&label, &StageLabel::Click);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&label, button, {}, QPoint(5, 5));
        QTest::mouseRelease(&label, button, {}, QPoint(6, 6));
    }
    EXPECT_EQ(down.size(), 3);
    EXPECT_EQ(up.size(), 3);
    EXPECT_EQ(click.size(), 1);
    EXPECT_EQ(up.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);

    // Released outside: mouse up still reaches the label, but it is no click.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(up.size(), 4);
    EXPECT_EQ(click.size(), 1);

    label.setEnabled(false);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(down.size(), 4);
}

TEST(FormKit, LabelAutoSizeAndColour)
{
    QWidget parent;
    StageLabel label(&parent, QRect(7, 119, 10, 10));
    label.SetFont(u"Liberation Sans"_s, 11);
    label.SetAutoSize(true);
    label.SetCaption(u"Загрузка вопросной базы..."_s);
    EXPECT_GT(label.width(), 100);
    EXPECT_EQ(label.pos(), QPoint(7, 119));
    label.SetTextColor(QColor(251, 152, 0));
    EXPECT_EQ(label.TextColor(), QColor(251, 152, 0));
}

TEST(FormKit, PictureShowsWhatLiesBeneathItsSeeThroughParts)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixelColor(1, 1, Qt::green);
    QWidget parent;
    parent.resize(10, 10);
    StagePicture image(&parent, QRect(0, 0, 4, 3));
    image.SetPicture(picture);
    parent.setAutoFillBackground(true);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, Qt::black);
    parent.setPalette(p);
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::green));
}

TEST(FormKit, FormStageAndScale)
{
    StageWindow form(QSize(459, 183));
    EXPECT_EQ(form.Stage()->size(), QSize(459, 183));
    const qreal scale = StageWindow::StageScale();
    EXPECT_GT(scale, 0);
    form.ShowCentred();
    EXPECT_EQ(form.size(), (QSizeF(459, 183) * scale).toSize());
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.SetFormEnabled(false);
    EXPECT_FALSE(form.FormEnabled());
    // The stage keeps its look: a disabled window only stops taking input.
    EXPECT_TRUE(form.Stage()->isEnabled());

    // The windows it owns stay usable; one disabled on its own stays disabled.
    StageWindow dialog(QSize(200, 100), &form);
    StageWindow locked(QSize(200, 100), &form);
    locked.SetFormEnabled(false);
    form.SetFormEnabled(true);
    form.SetFormEnabled(false);
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(dialog.FormEnabled());
    EXPECT_FALSE(locked.FormEnabled());
    form.SetFormEnabled(true);
    EXPECT_TRUE(form.FormEnabled());
    EXPECT_FALSE(locked.FormEnabled());

    StagePanel panel(form.Stage(), QRect(545, 0, 255, 600), QColor(16, 8, 41));
    panel.SetLeft(795);
    EXPECT_EQ(panel.Left(), 795);
}

TEST(FormKit, TheSlidingPanelHeadsForThePointerRightOfTheStageToo)
{
    // The x the panel's left edge heads for; -1 sends it out.
    const QSize stage(800, 600);
    const struct {
        std::optional<QPoint> pointer;
        int target;
    } cases[] = {
        {QPoint(100, 300), 100},  // on the stage
        {QPoint(797, 300), 797},  // on the strip that shows
        {QPoint(850, 300), 850},  // in the margin right of the stage
        {QPoint(800, 0), 800},    // the first column past the stage, its top row
        {QPoint(850, 599), 850},  // its bottom row
        {QPoint(-1, 300), -1},    // the margin left of the stage
        {QPoint(850, -1), -1},    // above the stage
        {QPoint(850, 600), -1},   // below it
        {std::nullopt, -1},       // out of the window
    };
    for (const auto &c : cases)
        EXPECT_EQ(SlidingPanel::PointerTarget(c.pointer, stage), c.target)
            << (c.pointer ? c.pointer->x() : -9) << "," << (c.pointer ? c.pointer->y() : -9);
}

TEST(FormKit, WorkWaitsForTheFrameAndAHiddenWindowHoldsNoPictures)
{
    StageWindow form(QSize(200, 100));
    int loads = 0;
    auto *picture = new StagePicture(form.Stage(), QRect(0, 0, 20, 10));
    picture->SetPictureSource(QStringLiteral("Red"), [&loads](const QString &, qreal) {
        ++loads;
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    });
    form.SetReleasedWhileHidden(true);
    int loadsWhenWorkRan = -1;
    form.AfterNextFrame([&] { loadsWhenWorkRan = loads; });
    form.ShowCentred();
    EXPECT_EQ(loadsWhenWorkRan, -1); // nothing is painted before the loop runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadsWhenWorkRan >= 0; }));
    EXPECT_EQ(loadsWhenWorkRan, 1); // the frame, with its picture, came first

    form.hide();
    EXPECT_EQ(picture->LoadedScale(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.testAttribute(Qt::WA_WState_Created); }));
    // Shown again, it makes its window and loads its picture anew.
    form.ShowCentred();
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads == 2; }));
    EXPECT_TRUE(form.isVisible());
}

TEST(FormKit, FittedTextKeepsItsSizeShrinksThenCuts)
{
    QWidget parent;
    StageLabel label(&parent, QRect(0, 0, 289, 51)); // an answer box of the main window
    label.SetFont(u"Liberation Sans"_s, 19, true);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignCenter);
    const auto fits = [&] {
        const QRect needed = QFontMetrics(label.font()).boundingRect(QRect(QPoint(0, 0), label.contentsRect().size()),
                                                                     Qt::TextWordWrap, label.text());
        return needed.width() <= label.contentsRect().width() && needed.height() <= label.contentsRect().height();
    };
    const struct { QString text; int pixels; bool elided; } cases[] = {
        {u"Москва"_s, 19, false},                                   // fits at its own size
        {QString(22, u'Ш'), 0, false},                              // shrinks, whole
        {QStringList(40, u"слово"_s).join(u' '), 9, true},          // 240 characters: cut at 7 pt
        {QString(300, u'Ж'), 9, true},                              // the longest answer, one word
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        label.SetFittedText(c.text, 19, 9);
        EXPECT_TRUE(fits());
        EXPECT_EQ(label.Elided(), c.elided);
        if (c.pixels)
            EXPECT_EQ(label.font().pixelSize(), c.pixels);
        else
            EXPECT_LT(label.font().pixelSize(), 19);
        EXPECT_EQ(label.toolTip(), c.elided ? StageLabel::WrappedToolTip(c.text) : QString());
        if (c.elided)
            EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
        else
            EXPECT_EQ(label.text(), c.text);
    }
    // A label's own tooltip comes back once its text fits again.
    label.SetFittedText(u"Нет"_s, 19, 9);
    label.setToolTip(u"Ответ A"_s);
    label.SetFittedText(QString(300, u'Ж'), 19, 9);
    EXPECT_EQ(label.toolTip(), StageLabel::WrappedToolTip(QString(300, u'Ж')));
    label.SetFittedText(u"Да"_s, 19, 9);
    EXPECT_EQ(label.toolTip(), u"Ответ A"_s);
}

TEST(FormKit, TriggerActsOnlyOnAnEnabledLabel)
{
    QWidget parent;
    StageLabel label(&parent, QRect(0, 0, 50, 20));
    QSignalSpy down(&label, &StageLabel::MouseDown), up(&label, &StageLabel::MouseUp), click(&label, &StageLabel::Click);
    EXPECT_TRUE(label.Trigger());
    EXPECT_EQ(down.size() + up.size() + click.size(), 3);
    label.setEnabled(false);
    EXPECT_FALSE(label.Trigger());
    EXPECT_EQ(click.size(), 1);
}
