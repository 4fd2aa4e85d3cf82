// SPDX-License-Identifier: GPL-3.0-or-later
#include "art_kit.h"
#include "dialog_layout.h"
#include "ladder_text.h"
#include "pictures.h"
#include "stage_layout.h"
#include "version.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

using namespace Art;

namespace {

class Shelf
{
public:
    explicit Shelf(const std::vector<Picture> &pictures)
    {
        for (const Picture &picture : pictures)
            m_images.insert(picture.File, picture.Image);
    }
    QImage operator[](const QString &file) const { return m_images.value(file); }

private:
    QHash<QString, QImage> m_images;
};

// Draws a picture as the windows will, see-through parts and all.
void Put(QPainter &p, const QImage &image, QPoint at)
{
    p.drawImage(at, image);
}

void Say(QPainter &p, const QRect &box, const QString &text, const QFont &font, const QColor &colour,
         Qt::Alignment align = Qt::AlignCenter, bool wrap = true)
{
    p.save();
    p.setClipRect(box);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, int(align) | (wrap ? Qt::TextWordWrap : 0), text);
    p.restore();
}

const QColor White(255, 255, 255);
const QColor Orange(251, 152, 0);

QFont WindowFont(int px, bool bold = false)
{
    return Sans(px, bold);
}

QImage MockStage(const Shelf &shelf, int panelLeft)
{
    using namespace StageLayout;
    QImage stage(Stage, QImage::Format_RGB32);
    QPainter p(&stage);
    p.setRenderHint(QPainter::TextAntialiasing);
    Put(p, shelf[QStringLiteral("Main.png")], QPoint(0, 0));
    Say(p, HostText,
        QStringLiteral("Поздравляю вас, Анна! Вы даете успехи! Вы только-что выиграли 100 рублей, но вы их можете и "
                       "проиграть, ответив неверно на вопрос, который должен удвоить ваш выигрыш. А вот и он:"),
        Serif(24, false), White);
    Put(p, shelf[QStringLiteral("HighlightB.png")], AnswerFrame[1].topLeft());
    Say(p, QuestionText, QStringLiteral("Какая река самая длинная в Европе, если считать от истока до устья?"),
        Sans(27, true), White);
    const QStringList answers = {QStringLiteral("Волга"), QStringLiteral("Дунай"),
                                 QStringLiteral("Урал и его притоки вместе"), QStringLiteral("Днепр")};
    const QString letters = QStringLiteral("ABCD");
    for (int i = 0; i < 4; ++i) {
        Say(p, AnswerText[i], answers[i], Sans(19, true), White);
        Say(p, QRect(AnswerLetter[i], QSize(30, 32)), letters.mid(i, 1) + QLatin1Char(':'), Sans(27, true),
            i == 1 ? White : Orange, Qt::AlignLeft | Qt::AlignTop, false);
    }
    Say(p, TitleText, QStringLiteral("Zenitra version " KVIZARION_VERSION), Serif(35, true, true), QColor(191, 255, 0));
    Say(p, TimerText, QStringLiteral("37"), Sans(48, true), QColor(0, 255, 0), Qt::AlignCenter, false);
    Say(p, TopicText, QStringLiteral("Тема вопроса: География"), Sans(16, true), White, Qt::AlignCenter, false);
    Say(p, AuthorText, QStringLiteral("Вопрос задал: Редакция"), Sans(12, true), White, Qt::AlignCenter, false);
    Say(p, QRect(0, 0, 400, 14), QStringLiteral("Большая база вопросов (Base.QA). Всего вопросов: 1700."),
        WindowFont(11), White, Qt::AlignLeft | Qt::AlignTop, false);
    QFont tahoma(QStringLiteral("DejaVu Sans"));
    tahoma.setPixelSize(80);
    tahoma.setBold(true);
    Say(p, ScoreText, QStringLiteral("100"), tahoma, Qt::yellow,
        Qt::AlignRight | Qt::AlignVCenter, false);

    // The panel.
    QImage panel = shelf[QStringLiteral("Menu.png")];
    {
        QPainter q(&panel);
        Say(q, NameText, QStringLiteral("Играет Анна"), WindowFont(11), White);
        Say(q, CloseText, QStringLiteral("X"), Sans(19, true), White);
        Say(q, AboutText, QStringLiteral("?"), Sans(21, true), White);
        q.fillRect(Clock, Qt::black);
        Say(q, Clock, QStringLiteral("1:23.4"), Sans(17, true), QColor(185, 255, 0));
        Say(q, NewGameText, QStringLiteral("Забрать деньги..."), WindowFont(11), White);
        Say(q, NewNameButton, QStringLiteral("Изменить имя игрока..."), WindowFont(11), QColor(150, 150, 160));
        Put(q, shelf[QStringLiteral("NOCLICK.png")], LifelineUsedMark[0].topLeft());
        Put(q, shelf[QStringLiteral("GREEN.png")], QPoint(LadderMarkLeft, LadderMarkTop(1)));
        Put(q, shelf[QStringLiteral("GREEN.png")], QPoint(LadderMarkLeft, LadderMarkTop(2)));
        Put(q, shelf[QStringLiteral("YELLOW.png")], QPoint(LadderMarkLeft, LadderMarkTop(3)));
        Put(q, shelf[QStringLiteral("RED.png")], QPoint(LadderMarkLeft, LadderMarkTop(12)));
        Put(q, shelf[QStringLiteral("NONE.png")], QPoint(LadderMarkLeft, LadderMarkTop(4)));
        Say(q, GamesText, QStringLiteral("12"), WindowFont(11), White);
    }
    p.drawImage(QPoint(panelLeft, 0), panel);
    return stage;
}

QImage MockPhone(const Shelf &shelf)
{
    using namespace PhoneLayout;
    QImage window = shelf[QStringLiteral("Telephone.png")];
    QPainter p(&window);
    Say(p, Title, QStringLiteral("Звонок другу"), Sans(13, true), White);
    const QStringList keys = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                              QStringLiteral("9"), QStringLiteral("*"), QStringLiteral("0"), QStringLiteral("#")};
    for (int i = 0; i < 12; ++i) {
        const QRect key(QPoint(KeyColumns[i % 3], KeyRows[i / 3]), Key);
        if (i != 4) // key 5 held down
            Put(p, shelf[QStringLiteral("Key.png")], key.topLeft());
        Say(p, key, keys[i], Sans(21, true), White);
    }
    Say(p, Timer, QStringLiteral("20"), Serif(19, true), QColor(255, 255, 0));
    Say(p, Number, QStringLiteral("5551234"), Sans(16, true), White);
    Say(p, Speech, QStringLiteral("Анна, вы позвонили своему другу по номеру 5551234. Насчет данного вопроса он думает, "
                                  "что верный ответ это Волга"),
        Serif(24, false), White);
    return window;
}

QImage MockAudience(const Shelf &shelf)
{
    using namespace AudienceLayout;
    QImage window = shelf[QStringLiteral("Audience.png")];
    QPainter p(&window);
    Say(p, Title, QStringLiteral("Помощь зала"), Sans(13, true), White);
    const int shares[] = {12, 64, 20, 4};
    for (int i = 0; i < 4; ++i) {
        const QRect gauge(QPoint(GaugeColumns[i], GaugeTop), Gauge);
        p.fillRect(gauge, QColor(16, 8, 41));
        const int bar = gauge.height() * shares[i] / 100;
        p.fillRect(QRect(gauge.left(), gauge.bottom() + 1 - bar, gauge.width(), bar), QColor(185, 255, 0));
        QFont sansSerif(QStringLiteral("DejaVu Sans"));
        sansSerif.setPixelSize(11);
        Say(p, gauge, QStringLiteral("%1%").arg(shares[i]), sansSerif, QColor(255, 255, 255));
    }
    return window;
}

QImage MockName(const Shelf &shelf)
{
    using namespace NameLayout;
    QImage window = shelf[QStringLiteral("NewName.png")];
    QPainter p(&window);
    Say(p, Greeting, QStringLiteral("Представьтесь, и мы сможем начать игру!"), Serif(24, false), White);
    p.fillRect(Entry, QColor(255, 150, 0));
    Say(p, Entry.adjusted(2, 0, 0, 0), QStringLiteral("Анна"), Sans(16, true), White, Qt::AlignLeft | Qt::AlignVCenter);
    Say(p, QRect(135, 122, 150, 19), QStringLiteral("Вопросник:"), Serif(16, false), White,
        Qt::AlignLeft | Qt::AlignTop, false);
    Say(p, BaseTitle, QStringLiteral("Большая база вопросов (Base.QA)"), Sans(11, false), White);
    Put(p, shelf[QStringLiteral("NameDown.png")], NameDown.topLeft());
    Put(p, shelf[QStringLiteral("NewNameOk.png")], Ok.topLeft());
    Say(p, Ok, QStringLiteral("Ok"), Sans(21, true), White);
    return window;
}

QImage MockTop5(const Shelf &shelf)
{
    using namespace Top5Layout;
    QImage window = shelf[QStringLiteral("Top5.png")];
    QPainter p(&window);
    Say(p, Title, QStringLiteral("Top 5"), Sans(13, true), White);
    Say(p, GamesPlayed, QStringLiteral("27"), Sans(13, false), White, Qt::AlignRight | Qt::AlignVCenter);
    const struct { int left, width; const char16_t *head; } columns[] = {
        {24, 14, u"№"}, {50, 215, u"Имя"}, {274, 72, u"Выигрыш"}, {360, 62, u"Время"}};
    for (const auto &c : columns)
        Say(p, QRect(c.left, HeadTop, c.width, HeadHeight), QString::fromUtf16(c.head), Sans(13, false), White);
    const struct { const char16_t *name; int score; const char16_t *time; } rows[] = {
        {u"Анна", 64000, u"7:41.2"}, {u"Пётр Сергеевич", 32000, u"12:03.4"}, {u"Мария", 8000, u"3:15.0"},
        {u"Анонимный игрок", 1000, u"1:02.9"}, {u"", 0, u"0:00.0"}};
    for (int i = 0; i < 5; ++i) {
        const int top = RowTops[i];
        Say(p, QRect(25, top + 3, 14, 20), QString::number(i + 1), Sans(16, true), White, Qt::AlignLeft, false);
        Say(p, QRect(50, top, 215, RowHeight), QString::fromUtf16(rows[i].name), Sans(16, true), White);
        Say(p, QRect(274, top, 72, RowHeight), QString::number(rows[i].score), Sans(16, true), White);
        Say(p, QRect(360, top, 62, RowHeight), QString::fromUtf16(rows[i].time), Sans(16, true), White);
    }
    Put(p, shelf[QStringLiteral("Top5Ok.png")], Ok.topLeft());
    Say(p, Ok, QStringLiteral("Ok"), Sans(21, true), White);
    return window;
}

QImage MockAbout(const Shelf &shelf)
{
    using namespace AboutLayout;
    QImage window = shelf[QStringLiteral("About.png")];
    QPainter p(&window);
    Put(p, shelf[QStringLiteral("AboutOk.png")], Ok.topLeft());
    p.setClipRect(Viewport);
    p.translate(Viewport.topLeft());
    p.fillRect(QRect(0, 0, 247, 125), QColor(StripColour));
    Put(p, shelf[QStringLiteral("AboutPages.png")], QPoint(0, 0));
    const QColor ink(0, 0, 0);
    Say(p, QRect(5, 0, 240, 18), QStringLiteral("Квизарион! Zenitra " KVIZARION_VERSION), Comic(16, true), ink, Qt::AlignLeft, false);
    Say(p, QRect(78, 17, 160, 12), QStringLiteral("(Linux, X11)"), Comic(9), ink, Qt::AlignLeft, false);
    Say(p, QRect(5, 32, 240, 12), QStringLiteral("Компьютерный аналог всемиизвестной,а так"), Comic(11), ink,
        Qt::AlignLeft, false);
    Say(p, QRect(0, 42, 240, 12), QStringLiteral("же любимой телеигры \"Квизарион!\"."), Comic(11), ink,
        Qt::AlignLeft, false);
    Say(p, QRect(5, 57, 200, 10), QStringLiteral("С вопросами и предложениями пишите на"), Comic(9), ink,
        Qt::AlignLeft, false);
    Say(p, QRect(1, 65, 200, 10), QStringLiteral("а так же зайдите на мою страничку"), Comic(9), ink,
        Qt::AlignLeft, false);
    Say(p, QRect(161, 65, 80, 10), QStringLiteral("kvizarion.example"), Comic(9), QColor(0, 0, 255),
        Qt::AlignLeft, false);
    Say(p, QRect(0, 113, 80, 10), QStringLiteral("13.11.2001"), Comic(9), ink, Qt::AlignLeft, false);
    return window;
}

} // namespace

QImage ContactSheet(const std::vector<Picture> &pictures)
{
    constexpr int Width = 1180;
    constexpr int Gap = 14;
    constexpr int Caption = 16;
    // Lay the pictures out in rows first, to know the sheet's height.
    struct Slot
    {
        QImage Image;
        QString Label;
        QPoint At;
    };
    std::vector<Slot> slots;
    int x = Gap, y = Gap, rowHeight = 0;
    for (const Picture &picture : pictures) {
        QImage image = picture.Image;
        const QString label = QStringLiteral("%1  %2x%3").arg(picture.File).arg(image.width()).arg(image.height());
        // Small sprites are shown four times larger.
        if (image.width() < 64 && image.height() < 64)
            image = image.scaled(image.size() * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
        const int w = std::max(image.width(), 150);
        if (x + w > Width - Gap) {
            x = Gap;
            y += rowHeight + Caption + Gap;
            rowHeight = 0;
        }
        slots.push_back({image, label, QPoint(x, y)});
        x += w + Gap;
        rowHeight = std::max(rowHeight, image.height());
    }
    QImage sheet(Width, y + rowHeight + Caption + Gap, QImage::Format_RGB32);
    sheet.fill(QColor(70, 70, 78));
    QPainter p(&sheet);
    for (const Slot &slot : slots) {
        p.drawImage(slot.At, slot.Image);
        Say(p, QRect(slot.At.x(), slot.At.y() + slot.Image.height() + 1, 400, Caption), slot.Label, Sans(11, false),
            QColor(255, 255, 255), Qt::AlignLeft | Qt::AlignTop, false);
    }
    return sheet;
}

std::vector<Picture> WindowMocks(const std::vector<Picture> &pictures)
{
    const Shelf shelf(pictures);
    return {
        {QStringLiteral("mock-stage.png"), MockStage(shelf, StageLayout::PanelOpen.x())},
        {QStringLiteral("mock-stage-parked.png"), MockStage(shelf, StageLayout::Stage.width() - 5)},
        {QStringLiteral("mock-phone.png"), MockPhone(shelf)},
        {QStringLiteral("mock-audience.png"), MockAudience(shelf)},
        {QStringLiteral("mock-name.png"), MockName(shelf)},
        {QStringLiteral("mock-top5.png"), MockTop5(shelf)},
        {QStringLiteral("mock-about.png"), MockAbout(shelf)},
    };
}
