// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_dialog.h"

#include <array>

class PictureButton;
class PlatformServices;
class StageLabel;
struct LeaderTable;

// The table of the five best games of the base just played, shown at the end of
// every game.
class TopFiveWindow : public StageDialog
{
    Q_OBJECT

public:
    explicit TopFiveWindow(PlatformServices &platform, QWidget *parent = nullptr);

public Q_SLOTS:
    void showLeaders(const LeaderTable &leaders);
    // The table shown was not written to the base: the window says so.
    void showNotSaved();

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool IsFormKey(const QKeyEvent *event) const override;

private:
    StageLabel *m_gamesPlayed = nullptr;
    StageLabel *m_notSaved = nullptr;
    std::array<StageLabel *, 6> m_name{};  // [1..5]
    std::array<StageLabel *, 6> m_score{}; // [1..5]
    std::array<StageLabel *, 6> m_time{};  // [1..5]
    PictureButton *m_ok = nullptr;
};
