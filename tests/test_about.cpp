// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: five phases move the strip of pages (and, in phases 3 and 4,
// keep the background still on screen), the phase timer steps 5 s, 8 s and
// 15 s, hiding puts the strip back but not the background, the splash hides
// itself, OK closes, the links go to the desktop, and every line is drawn in
// one font that has Cyrillic letters and fits its place.
#include "About_.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"
#include "ThdTimer.h"
#include "about_scroll.h"
#include "fake_platform.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using AboutScroll::Position;

namespace {

// Runs one phase until the strip rests, as the 1 ms ticks would.
Position RunPhase(int phase, Position p)
{
    for (int tick = 0; tick < 1000; ++tick)
        p = AboutScroll::Step(phase, p);
    return p;
}

} // namespace

TEST(AboutScroll, PositionAfterEachPhase)
{
    const struct
    {
        int phase;
        int intervalAfter;
        Position rest;
    } cycle[] = {
        {1, 8000, {-125, 0}}, {2, 15000, {-250, 0}}, {3, 15000, {-375, 125}},
        {4, 15000, {-500, 250}}, {5, 15000, {0, 0}},
    };
    Position p;
    int phase = AboutScroll::StartPhase;
    EXPECT_EQ(RunPhase(phase, p), Position{}); // a visit starts at rest on page 1
    for (const auto &c : cycle) {
        const AboutScroll::PhaseChange change = AboutScroll::NextPhase(phase);
        phase = change.Phase;
        ASSERT_EQ(phase, c.phase);
        EXPECT_EQ(change.IntervalMs, c.intervalAfter) << phase;
        p = RunPhase(phase, p);
        EXPECT_EQ(p, c.rest) << "phase " << phase;
    }
    EXPECT_EQ(AboutScroll::NextPhase(5).Phase, 1);

    // One tick at a time: 1 px forward, 2 px back with the picture.
    EXPECT_EQ(AboutScroll::Step(1, {0, 0}), (Position{-1, 0}));
    EXPECT_EQ(AboutScroll::Step(3, {-300, 50}), (Position{-301, 51}));
    EXPECT_EQ(AboutScroll::Step(5, {-300, 50}), (Position{-298, 48}));
    EXPECT_EQ(AboutScroll::Step(5, {-300, 0}), (Position{-298, 0}));

    // A visit closed half-way through phase 3 leaves the picture lower; the
    // next full cycle takes it further and the run back brings it home.
    p = {0, 51};
    for (int ph = 1; ph <= 5; ++ph)
        p = RunPhase(ph, p);
    EXPECT_EQ(p, Position{});
}

class AboutBox : public ::testing::Test
{
protected:
    RecordingPlatform platform;
    TFormAbout about{platform};

    Position Now() const { return {about.PanelAnimate->y(), about.ImageInfo->y()}; }
    void Ticks(int count)
    {
        for (int k = 0; k < count; ++k)
            about.TimerAnimateTimer();
    }
};

TEST_F(AboutBox, PhasesMoveTheStripAndHidingResetsIt)
{
    about.ShowCentred();
    // Ticks are driven by hand here.
    about.TimerAnimate->SetEnabled(false);
    EXPECT_EQ(about.Phase(), 5);
    EXPECT_TRUE(about.TimerInterval->isActive());
    EXPECT_EQ(about.TimerInterval->interval(), 5000);

    const Position expected[] = {{-125, 0}, {-250, 0}, {-375, 125}};
    const int intervals[] = {8000, 15000, 15000};
    for (int k = 0; k < 3; ++k) {
        about.TimerIntervalTimer();
        EXPECT_EQ(about.Phase(), k + 1);
        EXPECT_EQ(about.TimerInterval->interval(), intervals[k]);
        Ticks(200);
        EXPECT_EQ(Now(), expected[k]) << "phase " << k + 1;
    }
    // Page 4 half rolled in, then the box is closed and opened again.
    about.TimerIntervalTimer();
    Ticks(60);
    EXPECT_EQ(Now(), (Position{-435, 185}));
    about.hide();
    EXPECT_EQ(Now(), (Position{0, 185}));
    EXPECT_EQ(about.Phase(), 5);
    EXPECT_EQ(about.TimerInterval->interval(), 5000);
    EXPECT_FALSE(about.TimerInterval->isActive());
    EXPECT_FALSE(about.TimerAnimate->Enabled());

    about.ShowCentred();
    EXPECT_TRUE(about.TimerAnimate->Enabled());
    about.TimerAnimate->SetEnabled(false);
    Ticks(100); // phase 5 at the top: nothing moves
    EXPECT_EQ(Now(), (Position{0, 185}));
}

TEST_F(AboutBox, SplashHidesOnceAndOkCloses)
{
    // The two seconds start when the splash is first shown, however late that is.
    EXPECT_FALSE(about.TimerClose->isActive());
    QTest::qWait(50);
    EXPECT_FALSE(about.TimerClose->isActive());
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    about.ShowCentred();
    EXPECT_TRUE(about.TimerClose->isActive());
    EXPECT_EQ(about.TimerClose->interval(), 2000);
    about.TimerCloseTimer();
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.TimerClose->isActive());

    // Opened from the menu, it stays until OK is released.
    about.ShowCentred();
    QTest::mousePress(about.LabelOk, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(about.ImageOk->isHidden());
    EXPECT_TRUE(about.isVisible());
    QTest::mouseRelease(about.LabelOk, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(about.ImageOk->isHidden());
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutBox, RealTimersScrollAndCloseTheSplash)
{
    about.ShowCentred();
    QTest::qWait(300);
    EXPECT_TRUE(about.isVisible()); // not before two seconds
    about.TimerIntervalTimer();    // phase 1 at once, instead of after 5 s
    QTRY_COMPARE_WITH_TIMEOUT(about.PanelAnimate->y(), -125, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!about.isVisible(), 20000);
    EXPECT_EQ(about.PanelAnimate->y(), 0);
}

TEST_F(AboutBox, LinksOpenWithTheDesktop)
{
    for (TLabel *link : {about.LabelMail, about.LabelWeb}) {
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->TextColor(), QColor(0, 0, 255));
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
    }
    EXPECT_EQ(platform.Links, (QStringList{u"mailto:"_s + TFormAbout::MailAddress, TFormAbout::WebAddress}));
    EXPECT_TRUE(QUrl(platform.Links[0]).isValid());
    EXPECT_EQ(QUrl(platform.Links[1]).scheme(), u"https"_s);
    // No question author is named, so their link opens nothing.
    about.Label5Click();
    EXPECT_EQ(platform.Links.size(), 2);
}

TEST_F(AboutBox, EveryLineHasCyrillicAndFitsTheStrip)
{
    const QList<TLabel *> labels = about.PanelAnimate->findChildren<TLabel *>();
    ASSERT_GE(labels.size(), 30);
    for (const TLabel *label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(QFontInfo(label->font()).family(), TFormAbout::FontFamily);
        const QFontMetrics metrics(label->font());
        for (const QChar c : label->text())
            EXPECT_TRUE(metrics.inFont(c)) << int(c.unicode());
        EXPECT_LE(label->geometry().right(), about.PanelAnimate->width() - 1);
    }
    // The text before each link ends before the link begins.
    EXPECT_LT(about.LabelInfMail->geometry().right(), about.LabelMail->x());
    EXPECT_LT(about.LabelInfWeb->geometry().right(), about.LabelWeb->x());
    EXPECT_EQ(about.LabelTitle->text(), u"Квизарион! Zenitra 1.4"_s);
    EXPECT_EQ(about.Label17->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(AboutBox, ReturnAndEscapeCloseItAsOkDoes)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        about.ShowCentred();
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
    QTest::keyClick(&about, Qt::Key_A); // not one of its keys
}

TEST_F(AboutBox, TheScrollTimerSleepsWhileTheStripRests)
{
    about.ShowCentred();
    ASSERT_TRUE(about.TimerAnimate->Enabled());
    about.TimerAnimateTimer(); // phase 5 at the top: nothing to move
    EXPECT_FALSE(about.TimerAnimate->Enabled());
    about.TimerIntervalTimer(); // phase 1 rolls the next page in
    EXPECT_TRUE(about.TimerAnimate->Enabled());
    about.hide();
    EXPECT_FALSE(about.TimerAnimate->Enabled());
}
