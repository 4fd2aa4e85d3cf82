// SPDX-License-Identifier: GPL-3.0-or-later
#include "Top5_.h"

#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "game_keys.h"
#include "game_clock.h"
#include "leader_table.h"
#include "platform_services.h"
#include "prize_ladder.h"
#include "question_draw.h"
#include "shown_text.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {
const auto Arial = u"Arial"_s;
// Entry 0 is unused; rows 1..5 are 28 pixels apart. The row numbers sit 3 pixels below their row,
// so for row 2 the name is at y 77 and the number at y 80.
constexpr std::array<int, 6> RowTops = {0, 49, 77, 105, 133, 161};
constexpr std::array<int, 6> NumberTops = {0, 52, 80, 108, 136, 164};
} // namespace

TFormTop5::TFormTop5(TForm &main, const LeaderTable &leaders, PlatformServices &platform, QWidget *parent)
    : TForm(QSize(442, 235), parent), m_main(main), m_leaders(leaders), m_platform(platform)
{
    setWindowTitle(u"Top 5"_s);
    SetColor(QColor(16, 8, 41));
    QWidget *s = Stage();

    Image1 = new TImage(s, QRect(0, 0, 442, 235));
    TFormMain::LoadPicture(Image1, u"Top5.jpg"_s);

    const auto label = [s](const QRect &box, int pixels, bool bold, Qt::Alignment alignment, const QString &text = {}) {
        auto *l = new TLabel(s, box, text);
        l->SetFont(Arial, pixels, bold);
        l->SetTextColor(Qt::white);
        l->setAlignment(alignment);
        return l;
    };
    LabelTitle = label(QRect(12, 7, 148, 26), 13, true, Qt::AlignHCenter | Qt::AlignTop, u"Top 5"_s);
    LabelTitle->setCursor(Qt::SizeAllCursor);
    connect(LabelTitle, &TLabel::MouseDown, this, &TFormTop5::LabelTitleMouseDown);
    // Shows the count of games played, which is filled in on each showing.
    LabelLoadB = label(QRect(342, 3, 96, 16), 13, false, Qt::AlignRight | Qt::AlignTop);
    // The count stays inside its plate instead of standing on its right border.
    LabelLoadB->setContentsMargins(0, 0, 6, 0);

    // The column headings share the x and width of the columns beneath them.
    label(QRect(24, 32, 14, 16), 13, false, Qt::AlignHCenter | Qt::AlignTop, u"№"_s);
    label(QRect(50, 32, 215, 16), 13, false, Qt::AlignHCenter | Qt::AlignTop, u"Имя"_s);
    label(QRect(274, 32, 72, 16), 13, false, Qt::AlignHCenter | Qt::AlignTop, u"Выигрыш"_s);
    label(QRect(360, 32, 62, 16), 13, false, Qt::AlignHCenter | Qt::AlignTop, u"Время"_s);
    for (int row = 1; row <= 5; ++row) {
        // Row 1's number starts one pixel further right than the others.
        auto *number = label(QRect(row == 1 ? 26 : 25, NumberTops[row], 12, 19), 16, true, Qt::AlignLeft | Qt::AlignTop,
                             QString::number(row));
        number->SetAutoSize(true);
        LabelName[row] = label(QRect(50, RowTops[row], 215, 26), 16, true, Qt::AlignCenter);
        // Only the name column gets a fit range, from 16 pixels down to the minimum text size; the
        // score and time keep 16 pixels.
        LabelName[row]->SetFitRange(16, PointsToPixels(MinimumTextPoints));
        LabelScore[row] = label(QRect(274, RowTops[row], 72, 26), 16, true, Qt::AlignCenter);
        LabelTime[row] = label(QRect(360, RowTops[row], 62, 26), 16, true, Qt::AlignCenter);
    }

    // The OK picture lies under its label in the same box; hiding it while pressed gives the
    // pressed look.
    ImageBtnOk = new TImage(s, QRect(196, 192, 51, 35));
    TFormMain::LoadPicture(ImageBtnOk, u"Top5Ok.jpg"_s);
    LabelBtnOk = label(QRect(196, 192, 51, 35), 21, true, Qt::AlignCenter, u"Ok"_s);
    connect(LabelBtnOk, &TLabel::MouseDown, this, &TFormTop5::LabelBtnOkMouseDown);
    connect(LabelBtnOk, &TLabel::MouseUp, this, &TFormTop5::LabelBtnOkMouseUp);
    LabelBtnOk->setToolTip(u"Закрыть (Enter, Esc)"_s);
}

// The rows are read from m_leaders on each showing, so the table shows the latest results. Names
// are cut to NameLength, scores are turned into prize amounts and times are formatted by
// GameClock.
void TFormTop5::FormShow()
{
    m_main.SetFormEnabled(false);
    LabelLoadB->setText(QString::number(m_leaders.GamesPlayed));
    for (int row = 1; row <= 5; ++row) {
        const BestTable &entry = m_leaders.Entries[row];
        LabelName[row]->SetCaption(ShownText::Cut(entry.Name, ShownText::NameLength));
        LabelScore[row]->setText(QString::number(PrizeLadder::AmountForScore(entry.Score)));
        LabelTime[row]->setText(GameClock::Format(entry.Time));
    }
}

void TFormTop5::FormHide()
{
    m_main.SetFormEnabled(true);
}

void TFormTop5::FormClose()
{
    // Closing this window closes the main window as well.
    m_main.close();
}

void TFormTop5::LabelBtnOkMouseDown()
{
    ImageBtnOk->hide();
}

void TFormTop5::LabelBtnOkMouseUp()
{
    ImageBtnOk->show();
    // Hiding runs FormHide, which enables the main window again.
    hide();
}

void TFormTop5::LabelTitleMouseDown()
{
    m_platform.StartWindowMove(this);
}

bool TFormTop5::FormKeyDown(QKeyEvent *event)
{
    // Return and Escape close the table, as OK does.
    return GameKeys::IsCloseOrConfirm(event->key()) && LabelBtnOk->Trigger();
}
