// SPDX-License-Identifier: GPL-3.0-or-later
#include "About_.h"

#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "game_keys.h"
#include "Panel.h"
#include "ThdTimer.h"
#include "about_scroll.h"
#include "platform_services.h"

#include <QTimer>

#include <QKeyEvent>

using namespace Qt::StringLiterals;

// The project's own addresses; the box names no person.
const QString TFormAbout::MailAddress = u"kvizarion@example.org"_s;
const QString TFormAbout::WebAddress = u"https://kvizarion.example.org"_s;
const QString TFormAbout::AuthorMailAddress;
// The box is laid out for a casual font of about Comic Sans' width. Comic Neue,
// which stands in for Comic Sans here, has no Cyrillic letters, so Russian text
// would mix two fonts letter by letter; DejaVu Sans Condensed has them and
// fits every line into its place on the strip.
const QString TFormAbout::FontFamily = u"DejaVu Sans Condensed"_s;

namespace {

constexpr int WindowFontPixels = 11;
constexpr int Small = 9;
const QColor StripColour{252, 250, 202};
const QColor LinkColour{0, 0, 255};
const QColor Red{255, 0, 0};
constexpr int SplashMs = 2000;

} // namespace

TFormAbout::TFormAbout(PlatformServices &platform, QWidget *parent)
    : TForm(QSize(290, 223), parent), m_platform(platform)
{
    // Above the main window, and never taking the keyboard from the name
    // entry it shows over at start: it is used with the mouse alone.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setWindowTitle(u"О программе"_s);
    QWidget *s = Stage();
    QFont font(FontFamily);
    font.setPixelSize(WindowFontPixels);
    s->setFont(font);

    ImageAbout = new TImage(s, QRect(0, 0, 290, 223));
    TFormMain::LoadPicture(ImageAbout, u"About.jpg"_s);
    ImageOk = new TImage(s, QRect(130, 195, 36, 19));
    TFormMain::LoadPicture(ImageOk, u"AboutOk.jpg"_s);
    LabelOk = new TLabel(s, QRect(130, 195, 36, 19));
    connect(LabelOk, &TLabel::MouseDown, this, &TFormAbout::ImageOkMouseDown);
    connect(LabelOk, &TLabel::MouseUp, this, &TFormAbout::ImageOkMouseUp);
    LabelOk->setToolTip(u"Закрыть (Enter, Esc)"_s);

    PanelAbout = new TPanel(s, QRect(24, 55, 247, 125), StripColour);
    PanelAnimate = new TPanel(PanelAbout, QRect(0, 0, 247, AboutScroll::Pages * AboutScroll::PageHeight), StripColour);
    ImageInfo = new TImage(PanelAnimate, QRect(0, 0, 246, 375));
    TFormMain::LoadPicture(ImageInfo, u"AboutPages.jpg"_s);

    // Page 1: title, description, links.
    LabelTitle = StripLabel({5, 0}, u"Квизарион! Zenitra 1.4"_s, 16, true);
    LabelInfWin = StripLabel({78, 17}, u"(Windows 9x, NT)"_s, Small);
    LabelInfText1 = StripLabel({5, 32}, u"Компьютерный аналог всемиизвестной,а так"_s);
    Label9 = StripLabel({0, 42}, u"же любимой телеигры \"Квизарион!\"."_s);
    LabelInfMail = StripLabel({5, 57}, u"С вопросами и предложениями пишите на"_s, Small);
    LabelMail = LinkLabel({200, 57}, u"почту"_s, MailAddress, Small);
    connect(LabelMail, &TLabel::Click, this, &TFormAbout::LabelMailClick);
    LabelInfWeb = StripLabel({1, 65}, u"а так же зайдите на мою страничку"_s, Small);
    LabelWeb = LinkLabel({161, 65}, u"в интернете"_s, WebAddress, Small);
    connect(LabelWeb, &TLabel::Click, this, &TFormAbout::LabelWebClick);
    LabelInfDate = StripLabel({0, 113}, u"13.11.2001"_s, Small);
    LabelInfAutor = StripLabel({194, 113}, u"Квизарион"_s, Small);

    // Page 2: thanks to the question authors.
    Label1 = StripLabel({8, 130}, u"Автор игры выражает огромную благодар-"_s);
    Label2 = StripLabel({0, 140}, u"ность всем тем, кто придумывал вопросы, а"_s);
    Label3 = StripLabel({0, 150}, u"именно:"_s);
    Label4 = StripLabel({16, 165}, QString());
    Label5 = LinkLabel({104, 165}, AuthorMailAddress, AuthorMailAddress, WindowFontPixels);
    connect(Label5, &TLabel::Click, this, &TFormAbout::Label5Click);
    Label11 = StripLabel({16, 175}, QString());
    Label8 = StripLabel({0, 200}, u"[Здесь будет ваше имя, если вы придумаете"_s);
    Label10 = StripLabel({1, 210}, u"и отправите мне минимум 50 вопросов]"_s);
    Label19 = StripLabel({1, 225}, u"Временно вопросы, придуманные ими, не включены в"_s, Small, false, Red);
    Label20 = StripLabel({0, 235}, u"вопросную базу."_s, Small, false, Red);

    // Pages 3 to 5: the version history.
    LabelDV4 = StripLabel({4, 250}, u"13.11.2001         1.4.5"_s, 19, true);
    const auto boxed = [this](const QRect &box, const QString &text) {
        TLabel *label = StripLabel(box.topLeft(), text, Small);
        label->SetAutoSize(false);
        label->setGeometry(box);
        label->setWordWrap(true);
        return label;
    };
    LabelIV4 = boxed({8, 272, 233, 89},
                     u"  13.11.2001: !  Исправлена очень крупная ошибка в модуле чтения/записи файла вопроника, из-за "
                     "которой вопросная база была записана в неправильном формате и игра не могла прочитать некоторые "
                     "вопросы."_s);
    Label23 = StripLabel({4, 375}, u"04.11.2001            1.4"_s, 19, true);
    Label24 = boxed({6, 397, 235, 26}, u"  18.10.2001: !  Решены проблемы с переходом в полноэкранный режим."_s);
    Label25 = boxed({6, 423, 235, 26},
                    u"  29.10.2001: + Появилось 15 категорий вопросов и количество вопросов увеличилось до 1700."_s);
    Label26 = boxed({6, 449, 235, 26}, u"  04.11.2001: + Добавлена возможность сохранения имени играющего."_s);
    Label16 = boxed({4, 474, 235, 30},
                    u"   04.11.2001: + из-за новой технологии выбора вопроса вопросы не повторяются аж 100 игр подряд."_s);
    Label17 = StripLabel({135, 500}, u"All"_s, 24, true);
    Label17->SetAutoSize(false);
    Label17->setGeometry(135, 500, 109, 37);
    Label17->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelInfHist1 = StripLabel({4, 529}, u"1.0 (30.08.01): Создана сама игра."_s, Small);
    Label12 = StripLabel({4, 539}, u"1.1 (11.09.01): Улучшен алгоритм выбора вопроса"_s, Small);
    Label6 = StripLabel({4, 549}, u"1.2 (15.09.01): Появилась таблица лидеров."_s, Small);
    Label14 = StripLabel({4, 559}, u"1.3 (04.10.01): Решены проблемы с системным тай-"_s, Small);
    Label15 = StripLabel({4, 569}, u"мером, подсказки стали реалистистичней."_s, Small);

    TimerClose = new QTimer(this);
    TimerClose->setInterval(SplashMs);
    connect(TimerClose, &QTimer::timeout, this, &TFormAbout::TimerCloseTimer);

    TimerInterval = new QTimer(this);
    TimerInterval->setInterval(AboutScroll::StartIntervalMs);
    connect(TimerInterval, &QTimer::timeout, this, &TFormAbout::TimerIntervalTimer);

    TimerAnimate = new TThreadedTimer(this);
    TimerAnimate->SetInterval(1);
    TimerAnimate->SetOnTimer([this](TThreadedTimer *) { TimerAnimateTimer(); });
}

TFormAbout::~TFormAbout()
{
    // The scroll ticks move the strip's elements: stop them first.
    TimerAnimate->SetEnabled(false);
}

TLabel *TFormAbout::StripLabel(const QPoint &at, const QString &text, int pixels, bool bold, const QColor &colour)
{
    auto *label = new TLabel(PanelAnimate, QRect(at, QSize(1, 1)), text);
    label->SetFont(FontFamily, pixels, bold);
    label->SetTextColor(colour);
    label->SetAutoSize(true);
    return label;
}

TLabel *TFormAbout::LinkLabel(const QPoint &at, const QString &text, const QString &address, int pixels)
{
    TLabel *label = StripLabel(at, text, pixels, false, LinkColour);
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(address);
    return label;
}

void TFormAbout::FormShow()
{
    // The splash counts its two seconds from when it is first seen: a message
    // held up at start must not use them up before the box ever shows.
    if (m_splashPending) {
        m_splashPending = false;
        TimerClose->start();
    }
    TimerInterval->start();
    TimerAnimate->SetEnabled(true);
}

void TFormAbout::FormHide()
{
    TimerInterval->stop();
    TimerAnimate->SetEnabled(false);
    // The strip goes back to its first page; the background picture stays
    // where the scrolling left it and finds its place again in a later run back.
    PanelAnimate->move(0, 0);
    TimerInterval->setInterval(AboutScroll::StartIntervalMs);
    m_phase = AboutScroll::StartPhase;
}

void TFormAbout::TimerCloseTimer()
{
    TimerClose->stop();
    hide();
    // The splash must not take the keyboard from the name dialog; opened from
    // the menu later, the box takes it, so that Return and Escape close it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
}

void TFormAbout::TimerIntervalTimer()
{
    const AboutScroll::PhaseChange change = AboutScroll::NextPhase(m_phase);
    m_phase = change.Phase;
    TimerInterval->setInterval(change.IntervalMs);
    // A new phase moves the strip again.
    if (isVisible())
        TimerAnimate->SetEnabled(true);
}

void TFormAbout::TimerAnimateTimer()
{
    const AboutScroll::Position now{PanelAnimate->y(), ImageInfo->y()};
    const AboutScroll::Position next = AboutScroll::Step(m_phase, now);
    if (next.InfoTop != now.InfoTop)
        ImageInfo->move(0, next.InfoTop);
    if (next.StripTop != now.StripTop)
        PanelAnimate->move(0, next.StripTop);
    // Where the strip rests until the next phase, its timer sleeps.
    if (next == now)
        TimerAnimate->SetEnabled(false);
}

void TFormAbout::ImageOkMouseDown()
{
    ImageOk->hide();
}

void TFormAbout::ImageOkMouseUp()
{
    ImageOk->show();
    hide();
}

void TFormAbout::LabelMailClick()
{
    m_platform.OpenLink(u"mailto:"_s + MailAddress);
}

void TFormAbout::LabelWebClick()
{
    m_platform.OpenLink(WebAddress);
}

void TFormAbout::Label5Click()
{
    if (!AuthorMailAddress.isEmpty())
        m_platform.OpenLink(u"mailto:"_s + AuthorMailAddress);
}

bool TFormAbout::FormKeyDown(QKeyEvent *event)
{
    // Return and Escape close the box, as OK does.
    return GameKeys::IsCloseOrConfirm(event->key()) && LabelOk->Trigger();
}
