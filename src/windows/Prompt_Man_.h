// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form.h"
#include "audience_vote.h"

#include <array>

class PlatformServices;
class RandomSource;
class TFormMain;
class TGauge;
class TImage;
class TLabel;
class TThreadedTimer;

// The audience lifeline: four bars, one per answer position, grow to the hall's
// vote; then the window hides itself and the host reads out the result. It
// disables the main window while it is up.
class TFormPromptMan : public TForm
{
    Q_OBJECT

public:
    // Steps of one showing: a bar grows one point per step and no share exceeds 99.
    static constexpr int AnimationSteps = 100;

    TFormPromptMan(TFormMain &main, RandomSource &random, PlatformServices &platform, QWidget *parent = nullptr);
    ~TFormPromptMan() override;

    TImage *ImageForm = nullptr;
    std::array<TGauge *, 5> Gauge{}; // [1..4] = GaugeA .. GaugeD
    TLabel *LabelTitle = nullptr;
    TThreadedTimer *TimerAnimProc = nullptr;

    void TimerAnimProcTimer();
    void LabelTitleMouseDown();

    const AudienceVote::Shares &AudienceShares() const { return m_audienceShares; }
    int AnimationTicks() const { return m_animationTicks; }

protected:
    void FormShow() override;
    void FormHide() override;
    void FormClose() override;

private:
    TFormMain &m_main;
    RandomSource &m_random;
    PlatformServices &m_platform;

    AudienceVote::Shares m_audienceShares{};
    int m_animationTicks = 0;
};
