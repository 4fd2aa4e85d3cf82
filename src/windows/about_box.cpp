// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "stage_picture.h"
#include "stage_label.h"
#include "stage_panel.h"
#include "about_scroll.h"
#include "dialog_layout.h"
#include "game_keys.h"
#include "picture_button.h"
#include "platform_services.h"
#include "stage_fonts.h"
#include "stage_palette.h"
#include "stage_elements.h"

#include "system_name.h"
#include "version.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSysInfo>

using namespace Qt::StringLiterals;
namespace L = AboutLayout;

// The project's own addresses; the box names no person.
const QString AboutBox::MailAddress = u"kvizarion@example.org"_s;
const QString AboutBox::WebAddress = u"https://kvizarion.example.org"_s;
// The box is laid out for a casual font of about Comic Sans' width. Comic Neue,
// which stands in for it here, has no Cyrillic letters, so Russian text would
// mix two fonts letter by letter; DejaVu Sans Condensed has them and fits every
// line into its place on the strip.
const QString AboutBox::FontFamily = StageFonts::Condensed;

namespace {

constexpr int Small = 9;
constexpr int Normal = StageFonts::WindowPixels;
constexpr int SplashMs = 2000;
// The strip moves a step every 3 ms, drawn about sixty times a second: each
// frame takes the steps its time holds.
constexpr int ScrollFrameMs = 16;
constexpr int MsPerStep = 3;

// Title and System are bold and plain lines whose text is made at run time:
// the game's version, and the system it runs on.
enum class Kind { Plain, Bold, BoldRight, Warning, MailLink, WebLink, Title, System };

// A line of the strip: where it starts (x, y), or its box when it wraps.
struct StripLine
{
    QRect box; // a box with width and height 1 grows with its text
    const char16_t *text;
    int pixels;
    Kind kind;
};

// The five pages, 125 pixels each: title and links, thanks, version history.
const StripLine Lines[] = {
    {{5, 0, 1, 1}, nullptr, 16, Kind::Title},
    {{78, 17, 1, 1}, nullptr, Small, Kind::System},
    {{5, 32, 1, 1}, u"Компьютерный аналог всемирно известной,", Normal, Kind::Plain},
    {{0, 42, 1, 1}, u"а также любимой телеигры \"Квизарион!\".", Normal, Kind::Plain},
    {{5, 57, 1, 1}, u"С вопросами и предложениями пишите на", Small, Kind::Plain},
    {{200, 57, 1, 1}, u"почту", Small, Kind::MailLink},
    {{1, 65, 1, 1}, u"а также зайдите на мою страничку", Small, Kind::Plain},
    {{161, 65, 1, 1}, u"в интернете", Small, Kind::WebLink},
    {{0, 113, 1, 1}, u"13.11.2001", Small, Kind::Plain},
    {{194, 113, 1, 1}, u"Квизарион", Small, Kind::Plain},

    {{8, 130, 1, 1}, u"Автор игры выражает огромную благодар-", Normal, Kind::Plain},
    {{0, 140, 1, 1}, u"ность всем тем, кто придумывал вопросы.", Normal, Kind::Plain},
    {{0, 200, 1, 1}, u"[Здесь будет ваше имя, если вы придумаете", Normal, Kind::Plain},
    {{1, 210, 1, 1}, u"и отправите мне минимум 50 вопросов]", Normal, Kind::Plain},
    {{1, 225, 1, 1}, u"Временно вопросы, придуманные ими, не включены в", Small, Kind::Warning},
    {{0, 235, 1, 1}, u"вопросную базу.", Small, Kind::Warning},

    {{4, 250, 1, 1}, u"13.11.2001         1.4.5", 19, Kind::Bold},
    {{8, 272, 233, 89},
     u"  13.11.2001: !  Исправлена очень крупная ошибка в модуле чтения/записи файла вопросника, из-за которой "
     "вопросная база была записана в неправильном формате и игра не могла прочитать некоторые вопросы.",
     Small, Kind::Plain},
    {{4, 375, 1, 1}, u"04.11.2001            1.4", 19, Kind::Bold},
    {{6, 397, 235, 26}, u"  18.10.2001: !  Решены проблемы с переходом в полноэкранный режим.", Small, Kind::Plain},
    {{6, 423, 235, 26}, u"  29.10.2001: + Появилось 15 категорий вопросов и количество вопросов увеличилось до 1700.",
     Small, Kind::Plain},
    {{6, 449, 235, 26}, u"  04.11.2001: + Добавлена возможность сохранения имени играющего.", Small, Kind::Plain},
    {{4, 474, 235, 30}, u"   04.11.2001: + из-за новой технологии выбора вопроса вопросы не повторяются аж 100 игр подряд.",
     Small, Kind::Plain},
    {{135, 500, 109, 37}, u"All", 24, Kind::BoldRight},
    {{4, 529, 1, 1}, u"1.0 (30.08.01): Создана сама игра.", Small, Kind::Plain},
    {{4, 539, 1, 1}, u"1.1 (11.09.01): Улучшен алгоритм выбора вопроса", Small, Kind::Plain},
    {{4, 549, 1, 1}, u"1.2 (15.09.01): Появилась таблица лидеров.", Small, Kind::Plain},
    {{4, 559, 1, 1}, u"1.3 (04.10.01): Решены проблемы с системным тай-", Small, Kind::Plain},
    {{4, 569, 1, 1}, u"мером, подсказки стали реалистичней.", Small, Kind::Plain},
};

QColor ColourOf(Kind kind)
{
    switch (kind) {
    case Kind::Warning:
        return QColor(Palette::AboutWarning);
    case Kind::MailLink:
    case Kind::WebLink:
        return QColor(Palette::AboutLink);
    case Kind::Plain:
    case Kind::Bold:
    case Kind::BoldRight:
    case Kind::Title:
    case Kind::System:
        break;
    }
    return Qt::black;
}

QString LineText(const StripLine &line)
{
    switch (line.kind) {
    case Kind::Title:
        return AboutBox::Title();
    case Kind::System:
        return SystemName(QSysInfo::kernelType(), QGuiApplication::platformName());
    default:
        return QString::fromUtf16(line.text);
    }
}

} // namespace

QString AboutBox::Title()
{
    return u"Квизарион! Zenitra "_s + QStringLiteral(KVIZARION_VERSION);
}

AboutBox::AboutBox(PlatformServices &platform, QWidget *parent)
    : StageWindow(L::Window, parent), m_platform(platform), m_phase(AboutScroll::StartPhase)
{
    setObjectName(u"aboutBox"_s);
    // Above the main window, and never taking the keyboard from the name
    // entry it shows over at start: it is used with the mouse alone then.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(u"О программе"_s);
    // Seen for two seconds at start and then seldom: hidden, it holds nothing.
    SetReleasedWhileHidden(true);
    QWidget *s = Stage();
    QFont font(FontFamily);
    font.setPixelSize(Normal);
    s->setFont(font);

    Elements::Picture(s, QRect(QPoint(0, 0), L::Window), u"About"_s);
    m_ok = new PictureButton(s, L::Ok, Elements::Picture(s, L::Ok, u"AboutOk"_s),
                             PictureButton::Look::PictureWhileReleased);
    m_ok->setObjectName(u"okButton"_s);
    m_ok->setToolTip(u"Закрыть (Enter, Esc)"_s);
    connect(m_ok, &PictureButton::clicked, this, &QWidget::hide);

    // The way from the box to the player's guide.
    auto *help = new StageLabel(s, L::HelpLink, u"Справка"_s);
    help->setObjectName(u"helpLink"_s);
    help->SetFont(FontFamily, Normal + 2, true);
    help->SetTextColor(QColor(Palette::Title));
    QFont underlined = help->font();
    underlined.setUnderline(true);
    help->setFont(underlined);
    help->setAlignment(Qt::AlignCenter);
    help->setCursor(Qt::PointingHandCursor);
    help->setToolTip(u"Справка (F1)"_s);
    connect(help, &StageLabel::Click, this, &AboutBox::helpRequested);

    auto *viewport = new StagePanel(s, L::Viewport, QColor(L::StripColour));
    m_strip = new StagePanel(viewport, QRect(0, 0, L::Viewport.width(), AboutScroll::Pages * AboutScroll::PageHeight),
                         QColor(L::StripColour));
    m_strip->setObjectName(u"aboutStrip"_s);
    m_stripPicture = Elements::Picture(m_strip, QRect(QPoint(0, 0), L::Pages), u"AboutPages"_s);
    m_stripPicture->setObjectName(u"aboutPages"_s);
    addLines();

    m_splash.setInterval(SplashMs);
    m_splash.setSingleShot(true);
    connect(&m_splash, &QTimer::timeout, this, &AboutBox::hideSplash);
    m_phases.setInterval(AboutScroll::StartIntervalMs);
    connect(&m_phases, &QTimer::timeout, this, &AboutBox::nextPhase);
    m_scroll.setInterval(ScrollFrameMs);
    connect(&m_scroll, &QTimer::timeout, this, &AboutBox::scrollFrame);
}

void AboutBox::addLines()
{
    for (const StripLine &line : Lines) {
        auto *label = new StageLabel(m_strip, line.box, LineText(line));
        label->SetFont(FontFamily, line.pixels,
                       line.kind == Kind::Bold || line.kind == Kind::BoldRight || line.kind == Kind::Title);
        if (line.kind == Kind::Title || line.kind == Kind::System)
            label->setObjectName(line.kind == Kind::Title ? u"aboutTitle"_s : u"aboutSystem"_s);
        label->SetTextColor(ColourOf(line.kind));
        if (line.kind == Kind::BoldRight) {
            label->setGeometry(line.box);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        } else if (line.box.width() > 1) {
            label->setWordWrap(true);
            label->setGeometry(line.box);
        } else
            label->SetAutoSize(true);
        if (line.kind != Kind::MailLink && line.kind != Kind::WebLink)
            continue;
        const bool mail = line.kind == Kind::MailLink;
        QFont f = label->font();
        f.setUnderline(true);
        label->setFont(f);
        label->adjustSize();
        label->setObjectName(mail ? u"mailLink"_s : u"webLink"_s);
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(mail ? MailAddress : WebAddress);
        connect(label, &StageLabel::Click, this, [this, mail] {
            m_platform.OpenLink(mail ? u"mailto:"_s + MailAddress : WebAddress);
        });
    }
}

void AboutBox::showSplash(QWidget *over)
{
    // The splash must not take the keyboard from the name dialog it shows over.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    m_splashPending = true;
    // Transient for the dialog it shows over, so that every window manager
    // keeps it above that dialog, also over a full-screen window.
    SetTransientFor(over);
    ShowCentred();
}

void AboutBox::FormShow()
{
    // The splash counts its two seconds from when it is first seen: a message
    // held up at start must not use them up before the box ever shows.
    if (m_splashPending) {
        m_splashPending = false;
        m_splash.start();
    }
    m_phases.start();
    startScroll();
}

void AboutBox::FormHide()
{
    SetTransientFor(nullptr);
    // A splash closed early by the player must not come back to close the box
    // when it is opened from the menu.
    if (m_splash.isActive()) {
        m_splash.stop();
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
    m_phases.stop();
    m_scroll.stop();
    // The strip goes back to its first page; the background picture stays
    // where the scrolling left it and finds its place again in a later run back.
    m_strip->move(0, 0);
    m_phases.setInterval(AboutScroll::StartIntervalMs);
    m_phase = AboutScroll::StartPhase;
}

void AboutBox::hideSplash()
{
    hide();
    // Opened from the menu later, the box takes the keyboard, so that Return
    // and Escape close it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
}

void AboutBox::nextPhase()
{
    const AboutScroll::PhaseChange change = AboutScroll::NextPhase(m_phase);
    m_phase = change.Phase;
    m_phases.setInterval(change.IntervalMs);
    // A new phase moves the strip again.
    if (isVisible())
        startScroll();
}

void AboutBox::startScroll()
{
    if (m_scroll.isActive())
        return;
    m_sinceFrame.start();
    m_stepTime = 0;
    m_scroll.start();
}

void AboutBox::scrollFrame()
{
    m_stepTime += m_sinceFrame.restart();
    const AboutScroll::Position start{m_strip->y(), m_stripPicture->y()};
    AboutScroll::Position now = start;
    bool resting = false;
    for (; m_stepTime >= MsPerStep; m_stepTime -= MsPerStep) {
        const AboutScroll::Position next = AboutScroll::Step(m_phase, now);
        resting = next == now;
        if (resting)
            break;
        now = next;
    }
    if (now.InfoTop != start.InfoTop)
        m_stripPicture->move(0, now.InfoTop);
    if (now.StripTop != start.StripTop)
        m_strip->move(0, now.StripTop);
    // Where the strip rests until the next phase, its timer sleeps.
    if (resting)
        m_scroll.stop();
}

void AboutBox::scrollStep()
{
    const AboutScroll::Position now{m_strip->y(), m_stripPicture->y()};
    const AboutScroll::Position next = AboutScroll::Step(m_phase, now);
    if (next.InfoTop != now.InfoTop)
        m_stripPicture->move(0, next.InfoTop);
    if (next.StripTop != now.StripTop)
        m_strip->move(0, next.StripTop);
    // Where the strip rests until the next phase, its timer sleeps.
    if (next == now)
        m_scroll.stop();
}

bool AboutBox::FormKeyDown(QKeyEvent *event)
{
    // F1 opens the guide; Return and Escape close the box, as OK does.
    if (GameKeys::IsHelp(event->key())) {
        Q_EMIT helpRequested();
        return true;
    }
    return GameKeys::IsCloseOrConfirm(event->key()) && m_ok->Trigger();
}

bool AboutBox::IsFormKey(const QKeyEvent *event) const
{
    return GameKeys::IsCloseOrConfirm(event->key()) || GameKeys::IsHelp(event->key());
}
