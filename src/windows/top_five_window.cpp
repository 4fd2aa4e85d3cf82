// SPDX-License-Identifier: GPL-3.0-or-later
#include "top_five_window.h"

#include "stage_picture.h"
#include "stage_label.h"
#include "dialog_layout.h"
#include "game_clock.h"
#include "game_keys.h"
#include "leader_table.h"
#include "picture_button.h"
#include "prize_ladder.h"
#include "question_draw.h"
#include "shown_text.h"
#include "stage_fonts.h"
#include "stage_palette.h"
#include "stage_elements.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;
namespace L = Top5Layout;

namespace {
// The row numbers sit a little lower than the rows, the first one step right.
constexpr std::array<int, 6> NumberTops = {0, 52, 80, 108, 136, 164};
} // namespace

TopFiveWindow::TopFiveWindow(PlatformServices &platform, QWidget *parent)
    : StageDialog(L::Window, parent, platform)
{
    setObjectName(u"topFiveWindow"_s);
    setWindowTitle(u"Top 5"_s);
    SetColor(QColor(Palette::WindowNight));
    QWidget *s = Stage();
    Elements::Picture(s, QRect(QPoint(0, 0), L::Window), u"Top5"_s);

    const auto label = [s](const QRect &box, int pixels, bool bold, Qt::Alignment alignment, const QString &text = {}) {
        auto *l = new StageLabel(s, box, text);
        l->SetFont(StageFonts::Sans, pixels, bold);
        l->SetTextColor(Qt::white);
        l->setAlignment(alignment);
        return l;
    };
    constexpr auto Top = Qt::AlignHCenter | Qt::AlignTop;
    SetTitle(label(L::Title, 13, true, Top, u"Top 5"_s));
    m_gamesPlayed = label(L::GamesPlayed, 13, false, Qt::AlignRight | Qt::AlignTop);
    m_gamesPlayed->setObjectName(u"gamesPlayed"_s);
    // The count stays inside its plate instead of standing on its right border.
    m_gamesPlayed->setContentsMargins(0, 0, 6, 0);

    // Said when the table shown could not be written to the base.
    m_notSaved = label(L::NotSaved, 13, true, Top, u"Результат не записан!"_s);
    m_notSaved->setObjectName(u"notSaved"_s);
    m_notSaved->SetTextColor(QColor(255, 210, 60));
    m_notSaved->setToolTip(u"Базу не удалось записать: в ней остались прежние результаты."_s);
    m_notSaved->hide();

    label(QRect(24, L::HeadTop, 14, L::HeadHeight), 13, false, Top, u"№"_s);
    label(QRect(50, L::HeadTop, 215, L::HeadHeight), 13, false, Top, u"Имя"_s);
    label(QRect(274, L::HeadTop, 72, L::HeadHeight), 13, false, Top, u"Выигрыш"_s);
    label(QRect(360, L::HeadTop, 62, L::HeadHeight), 13, false, Top, u"Время"_s);
    for (int row = 1; row <= 5; ++row) {
        const int top = L::RowTops[row - 1];
        auto *number = label(QRect(row == 1 ? 26 : 25, NumberTops[row], 12, 19), 16, true, Qt::AlignLeft | Qt::AlignTop,
                             QString::number(row));
        number->SetAutoSize(true);
        m_name[row] = label(QRect(50, top, 215, L::RowHeight), 16, true, Qt::AlignCenter);
        m_name[row]->setObjectName(u"name%1"_s.arg(row));
        m_name[row]->SetFitRange(16, PointsToPixels(MinimumTextPoints));
        m_score[row] = label(QRect(274, top, 72, L::RowHeight), 16, true, Qt::AlignCenter);
        m_score[row]->setObjectName(u"score%1"_s.arg(row));
        m_time[row] = label(QRect(360, top, 62, L::RowHeight), 16, true, Qt::AlignCenter);
        m_time[row]->setObjectName(u"time%1"_s.arg(row));
    }

    m_ok = Elements::OkButton(s, this, L::Ok, u"Закрыть (Enter, Esc)"_s);
}

void TopFiveWindow::showLeaders(const LeaderTable &leaders)
{
    m_notSaved->hide();
    m_gamesPlayed->setText(QString::number(leaders.GamesPlayed));
    for (int row = 1; row <= 5; ++row) {
        const BestTable &entry = leaders.Entries[row];
        m_name[row]->SetCaption(ShownText::Cut(entry.Name, ShownText::NameLength));
        m_score[row]->setText(QString::number(PrizeLadder::AmountForScore(entry.Score)));
        m_time[row]->setText(GameClock::Format(entry.Time));
    }
    ShowCentred();
}

void TopFiveWindow::showNotSaved()
{
    m_notSaved->show();
}

bool TopFiveWindow::FormKeyDown(QKeyEvent *event)
{
    // Return and Escape close the table, as OK does.
    return GameKeys::IsCloseOrConfirm(event->key()) && m_ok->Trigger();
}

bool TopFiveWindow::IsFormKey(const QKeyEvent *event) const
{
    return GameKeys::IsCloseOrConfirm(event->key());
}
