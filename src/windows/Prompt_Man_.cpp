// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prompt_Man_.h"

#include "Gauges.h"
#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "ThdTimer.h"
#include "platform_services.h"

using namespace Qt::StringLiterals;

namespace {

// Colours of the window and of the vote bars; the bars are drawn over the window colour.
const QColor WindowColor{16, 8, 41};
const QColor BarColor{185, 255, 0};
// The left edges of the four bars, indexed by answer position 1..4; index 0 is not used.
constexpr std::array<int, 5> GaugeLefts = {0, 5, 55, 105, 155};
constexpr int GaugeTop = 43;
constexpr QSize GaugeSize{45, 202};
// Ticks come every 35 ms, and each tick raises each bar by at most one point.
constexpr int AnimationMs = 35;

} // namespace

TFormPromptMan::TFormPromptMan(TFormMain &main, RandomSource &random, PlatformServices &platform, QWidget *parent)
    : TForm(QSize(205, 280), parent), m_main(main), m_random(random), m_platform(platform)
{
    setWindowTitle(u"Помощь зала"_s);
    SetColor(WindowColor);
    QWidget *s = Stage();

    ImageForm = new TImage(s, QRect(0, 0, 205, 280));
    TFormMain::LoadPicture(ImageForm, u"Audience.jpg"_s);

    QFont gaugeFont(u"MS Sans Serif"_s);
    gaugeFont.setPixelSize(11);
    for (int position = 1; position <= 4; ++position) {
        auto *gauge = new TGauge(s);
        gauge->setGeometry(QRect(QPoint(GaugeLefts[position], GaugeTop), GaugeSize));
        gauge->SetKind(gkVerticalBar);
        gauge->SetMinValue(0);
        // Each bar runs from 0 to 100.
        gauge->SetMaxValue(100);
        gauge->SetProgress(0);
        gauge->SetForeColor(BarColor);
        gauge->SetBackColor(WindowColor);
        gauge->SetColor(WindowColor);
        gauge->setFont(gaugeFont);
        Gauge[position] = gauge;
    }

    LabelTitle = new TLabel(s, QRect(12, 7, 148, 25), u"Помощь зала"_s);
    LabelTitle->SetFont(u"Arial"_s, 13, true);
    LabelTitle->SetTextColor(Qt::white);
    LabelTitle->setAlignment(Qt::AlignCenter);
    LabelTitle->setCursor(Qt::SizeAllCursor);
    connect(LabelTitle, &TLabel::MouseDown, this, &TFormPromptMan::LabelTitleMouseDown);

    TimerAnimProc = new TThreadedTimer(this);
    TimerAnimProc->SetInterval(AnimationMs);
    TimerAnimProc->SetOnTimer([this](TThreadedTimer *) { TimerAnimProcTimer(); });
}

TFormPromptMan::~TFormPromptMan()
{
    // The animation's handler uses the window's elements: stop it first.
    TimerAnimProc->SetEnabled(false);
}

void TFormPromptMan::FormShow()
{
    m_main.SetFormEnabled(false);
    // The shares are drawn once per showing, from the current difficulty stage. Each tick only
    // animates toward them.
    m_audienceShares = AudienceVote::Draw(m_main.State().DifficultyStage, m_random);
    TimerAnimProc->SetEnabled(true);
}

void TFormPromptMan::TimerAnimProcTimer()
{
    // The targets map the drawn shares to screen positions through AnswerOrder.
    const AudienceVote::ByPosition targets = AudienceVote::Targets(m_audienceShares, m_main.State().AnswerOrder);
    for (int position = 1; position <= 4; ++position) {
        if (Gauge[position]->Progress() < targets[position])
            Gauge[position]->SetProgress(Gauge[position]->Progress() + 1);
    }
    ++m_animationTicks;
    // The window hides after AnimationSteps ticks whether or not every bar has reached its target.
    if (m_animationTicks >= AnimationSteps)
        hide();
}

void TFormPromptMan::FormHide()
{
    m_main.SetFormEnabled(true);
    AudienceVote::ByPosition shown{};
    for (int position = 1; position <= 4; ++position)
        shown[position] = Gauge[position]->Progress();
    // The host's text uses the heights the bars actually reached, so it matches what the player
    // saw.
    m_main.LabelDialog->SetCaption(AudienceVote::HostText(m_main.State().PlayerName, shown));

    // The bars, the timer and the tick count are reset so that the next showing starts from empty
    // bars.
    for (int position = 1; position <= 4; ++position)
        Gauge[position]->SetProgress(0);
    TimerAnimProc->SetEnabled(false);
    m_animationTicks = 0;
}

void TFormPromptMan::FormClose()
{
    m_main.close();
}

void TFormPromptMan::LabelTitleMouseDown()
{
    // Dragging the title moves this window.
    m_platform.StartWindowMove(this);
}
