// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form.h"

#include <array>

class PlatformServices;
class TImage;
class TLabel;
struct LeaderTable;

// The table of the five best games of the base just played. Shown by the end
// of every game; it disables the main window while it is up.
class TFormTop5 : public TForm
{
    Q_OBJECT

public:
    TFormTop5(TForm &main, const LeaderTable &leaders, PlatformServices &platform, QWidget *parent = nullptr);

    TImage *Image1 = nullptr;
    TLabel *LabelTitle = nullptr;
    TLabel *LabelLoadB = nullptr;
    std::array<TLabel *, 6> LabelName{};  // [1..5]
    std::array<TLabel *, 6> LabelScore{}; // [1..5]
    std::array<TLabel *, 6> LabelTime{};  // [1..5]
    TImage *ImageBtnOk = nullptr;
    TLabel *LabelBtnOk = nullptr;

    void LabelBtnOkMouseDown();
    void LabelBtnOkMouseUp();
    void LabelTitleMouseDown();

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void FormShow() override;
    void FormHide() override;
    void FormClose() override;

private:
    TForm &m_main;
    const LeaderTable &m_leaders;
    PlatformServices &m_platform;
};
