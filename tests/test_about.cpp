// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: five phases move the strip of pages (and, in phases 3 and 4,
// keep the background still on screen), the phase timer steps 5 s, 8 s and
// 15 s, hiding puts the strip back but not the background, the splash hides
// itself once, OK closes, the links go to the desktop, and every line is drawn
// in one font that has Cyrillic letters and fits its place.
#include "stage_picture.h"
#include "stage_label.h"
#include "stage_panel.h"
#include "about_box.h"
#include "about_scroll.h"
#include "fake_platform.h"
#include "picture_button.h"
#include "system_name.h"
#include "version.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using AboutScroll::Position;

namespace {

// Runs one phase until the strip rests, step by step.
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

namespace {

// Counts the wake-ups of short timers (the box's scroll timer is the only one
// in these tests) as the application delivers them.
struct ScrollWakeCounter : QObject
{
    int Count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            if (const auto *timer = qobject_cast<QTimer *>(watched); timer && timer->interval() < 100)
                ++Count;
        }
        return false;
    }
};

class AboutBoxTest : public ::testing::Test
{
protected:
    RecordingPlatform platform;
    AboutBox about{platform};

    StagePanel *Strip() const { return Find<StagePanel>(about, u"aboutStrip"_s); }
    Position Now() const { return {Strip()->y(), Find<StagePicture>(about, u"aboutPages"_s)->y()}; }
    // Steps of the strip as the box's own timer makes them; no event loop
    // runs in these tests, so its real timers never step in.
    void Steps(int count)
    {
        for (int k = 0; k < count; ++k)
            about.scrollStep();
    }
    QList<StageLabel *> Lines() const { return Strip()->findChildren<StageLabel *>(); }
    StageLabel *LineWith(const QString &text) const
    {
        for (StageLabel *line : Lines()) {
            if (line->text() == text)
                return line;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(AboutBoxTest, PhasesMoveTheStripAndHidingResetsIt)
{
    about.ShowCentred();
    EXPECT_EQ(about.phase(), 5);

    const Position expected[] = {{-125, 0}, {-250, 0}, {-375, 125}};
    for (int k = 0; k < 3; ++k) {
        about.nextPhase();
        EXPECT_EQ(about.phase(), k + 1);
        Steps(200);
        EXPECT_EQ(Now(), expected[k]) << "phase " << k + 1;
    }
    // Page 4 half rolled in, then the box is closed and opened again.
    about.nextPhase();
    Steps(60);
    EXPECT_EQ(Now(), (Position{-435, 185}));
    about.hide();
    EXPECT_EQ(Now(), (Position{0, 185}));
    EXPECT_EQ(about.phase(), 5);

    about.ShowCentred();
    Steps(100); // phase 5 at the top: nothing moves
    EXPECT_EQ(Now(), (Position{0, 185}));
}

TEST_F(AboutBoxTest, SplashLeavesTheKeyboardAloneAndOkCloses)
{
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The splash shows over the name dialog and must not take its keyboard.
    about.showSplash();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    about.hideSplash();
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    // Opened from the menu, it stays until OK is released.
    about.ShowCentred();
    auto *ok = Find<PictureButton>(about, u"okButton"_s);
    QTest::mousePress(ok, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(ok->Picture()->isHidden());
    EXPECT_TRUE(about.isVisible());
    QTest::mouseRelease(ok, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(ok->Picture()->isHidden());
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutBoxTest, ASplashClosedEarlyLeavesTheBoxOpenedFromTheMenuAlone)
{
    about.showSplash();
    QTest::keyClick(&about, Qt::Key_Escape);
    ASSERT_FALSE(about.isVisible());
    about.ShowCentred(); // from the menu, within the splash's two seconds
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QTest::qWait(2300);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutBoxTest, RealTimersScrollAndCloseTheSplashOnce)
{
    about.showSplash();
    QTest::qWait(300);
    EXPECT_TRUE(about.isVisible()); // not before two seconds
    about.nextPhase();              // phase 1 at once, instead of after 5 s
    EXPECT_TRUE(QTest::qWaitFor([this] { return Strip()->y() == -125; }, 20000)) << Strip()->y();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !about.isVisible(); }, 20000));
    EXPECT_EQ(Strip()->y(), 0);

    // Opened again from the menu, it is no splash: it stays.
    about.ShowCentred();
    QTest::qWait(2500);
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutBoxTest, LinksOpenWithTheDesktop)
{
    const QList<StageLabel *> links{Find(about, u"mailLink"_s), Find(about, u"webLink"_s)};
    for (StageLabel *link : links) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->TextColor(), QColor(0, 0, 255));
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
    }
    EXPECT_EQ(platform.Links, (QStringList{u"mailto:"_s + AboutBox::MailAddress, AboutBox::WebAddress}));
    EXPECT_TRUE(QUrl(platform.Links[0]).isValid());
    EXPECT_EQ(QUrl(platform.Links[1]).scheme(), u"https"_s);
    // No other line opens anything; no question author is named yet.
    for (StageLabel *line : Lines()) {
        if (!links.contains(line))
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, 2));
    }
    EXPECT_EQ(platform.Links.size(), 2);
}

TEST_F(AboutBoxTest, EveryLineHasCyrillicAndFitsTheStrip)
{
    const QList<StageLabel *> labels = Lines();
    ASSERT_GE(labels.size(), 29);
    for (const StageLabel *label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(QFontInfo(label->font()).family(), AboutBox::FontFamily);
        const QFontMetrics metrics(label->font());
        for (const QChar c : label->text())
            EXPECT_TRUE(metrics.inFont(c)) << int(c.unicode());
        EXPECT_LE(label->geometry().right(), Strip()->width() - 1);
    }
    // The text before each link ends before the link begins.
    const struct
    {
        const char16_t *before;
        const char16_t *link;
    } pairs[] = {{u"С вопросами и предложениями пишите на", u"mailLink"},
                 {u"а также зайдите на мою страничку", u"webLink"}};
    for (const auto &pair : pairs) {
        const StageLabel *before = LineWith(QString::fromUtf16(pair.before));
        ASSERT_NE(before, nullptr) << QString::fromUtf16(pair.before).toStdString();
        EXPECT_LT(before->geometry().right(), Find(about, QString::fromUtf16(pair.link))->x());
    }
    const StageLabel *all = LineWith(u"All"_s);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(AboutBoxTest, NamesThisVersionAndTheSystemItRunsOn)
{
    // The version set by the build, and the system of this run: under the
    // offscreen platform of the tests, the kernel alone.
    EXPECT_EQ(Find(about, u"aboutTitle"_s)->text(), u"Квизарион! Zenitra "_s + QStringLiteral(KVIZARION_VERSION));
    EXPECT_EQ(Find(about, u"aboutSystem"_s)->text(), SystemName(QSysInfo::kernelType(), u"offscreen"_s));
    EXPECT_EQ(LineWith(u"ность всем тем, кто придумывал вопросы."_s)->y(), 140); // the thanks end there
    for (const StageLabel *line : Lines())
        EXPECT_FALSE(line->text().endsWith(u':')) << line->text().toStdString();
}

TEST(SystemName, NamesKernelAndWindowSystem)
{
    const struct { const char16_t *kernel, *platform, *shown; } cases[] = {
        {u"linux", u"xcb", u"(Linux, X11)"},
        {u"linux", u"wayland", u"(Linux, Wayland)"},
        {u"linux", u"offscreen", u"(Linux)"},
        {u"freebsd", u"xcb", u"(FreeBSD, X11)"},
        {u"hurd", u"xcb", u"(hurd, X11)"}, // an unknown kernel as Qt names it
        {u"", u"offscreen", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SystemName(QString::fromUtf16(c.kernel), QString::fromUtf16(c.platform)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.shown).toStdString();
    }
}

TEST_F(AboutBoxTest, ReturnAndEscapeCloseItAsOkDoes)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        about.ShowCentred();
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
    QTest::keyClick(&about, Qt::Key_A); // not one of its keys
}

TEST_F(AboutBoxTest, TheScrollTimerSleepsWhileTheStripRests)
{
    ScrollWakeCounter wakes;
    QCoreApplication::instance()->installEventFilter(&wakes);
    about.ShowCentred();
    QTest::qWait(100); // phase 5 at the top: the first step finds nothing to move
    wakes.Count = 0;
    QTest::qWait(200);
    EXPECT_EQ(wakes.Count, 0);

    about.nextPhase(); // phase 1 rolls the next page in
    QTest::qWait(50);
    EXPECT_GT(wakes.Count, 0);
    EXPECT_LT(Strip()->y(), 0);

    about.hide();
    wakes.Count = 0;
    QTest::qWait(100);
    EXPECT_EQ(wakes.Count, 0);
    QCoreApplication::instance()->removeEventFilter(&wakes);
}
