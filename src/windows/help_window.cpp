// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_window.h"

#include "dialog_layout.h"
#include "game_keys.h"
#include "picture_button.h"
#include "stage_elements.h"
#include "stage_fonts.h"
#include "stage_label.h"
#include "stage_palette.h"

#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Qt::StringLiterals;
namespace L = HelpLayout;

namespace {

constexpr int TextPixels = 13;
constexpr QRgb Gold = qRgb(255, 214, 64);
constexpr QRgb TableLine = qRgb(120, 96, 40);

// The browser's own frame and scroll bar in the stage's colours.
const QString BrowserStyle = uR"(
QTextBrowser { background: transparent; border: none; }
QScrollBar:vertical { background: rgb(30, 20, 70); width: 10px; margin: 0; border-radius: 5px; }
QScrollBar::handle:vertical { background: rgb(200, 144, 30); min-height: 24px; border-radius: 5px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)"_s;

} // namespace

QString HelpWindow::GuideText()
{
    QFile guide(u":/help/player-guide.md"_s);
    if (!guide.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(guide.readAll());
}

HelpWindow::HelpWindow(QWidget *parent) : StageWindow(L::Window, parent)
{
    setObjectName(u"helpWindow"_s);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(u"Справка"_s);
    SetColor(QColor(Palette::WindowNight));
    QWidget *s = Stage();

    auto *title = Elements::Text(s, L::Title, {StageFonts::Serif, 28, true}, Qt::AlignCenter, u"Справка"_s,
                                 Palette::Title);
    title->SetFont(StageFonts::Serif, 28, true, true);
    title->setObjectName(u"helpTitle"_s);

    m_text = new QTextBrowser(s);
    m_text->setObjectName(u"helpText"_s);
    m_text->setGeometry(L::Text);
    m_text->setStyleSheet(BrowserStyle);
    m_text->setOpenLinks(false);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, QColor(Palette::Text));
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, QColor(Gold));
    palette.setColor(QPalette::HighlightedText, QColor(Palette::WindowNight));
    m_text->setPalette(palette);
    QFont font(StageFonts::Sans);
    font.setPixelSize(TextPixels);
    m_text->setFont(font);
    m_text->document()->setDocumentMargin(6);

    m_ok = Elements::OkButton(s, this, L::Ok, u"Закрыть (Enter, Esc, F1)"_s);
}

void HelpWindow::fillText()
{
    QTextDocument *document = m_text->document();
    // A sum such as "1 000 000" stays on one line.
    QString guide = GuideText();
    guide.replace(QRegularExpression(u"(\\d) (?=\\d{3}\\b)"_s), u"\\1\u00A0"_s);
    document->setMarkdown(guide, QTextDocument::MarkdownDialectGitHub);
    // Air between paragraphs and above headings; headings in the stage's
    // gold; tables with thin lines.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat spacing;
        const bool heading = block.blockFormat().headingLevel() > 0;
        spacing.setTopMargin(heading ? 10 : 0);
        spacing.setBottomMargin(block.textList() ? 2 : 5);
        cursor.mergeBlockFormat(spacing);
        if (!heading)
            continue;
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat gold;
        gold.setForeground(QColor(Gold));
        cursor.mergeCharFormat(gold);
    }
    for (QTextFrame *frame : document->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(1);
        format.setBorderBrush(QColor(TableLine));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellPadding(3);
        format.setCellSpacing(0);
        table->setFormat(format);
    }
}

QString HelpWindow::shownText() const
{
    return m_text->document()->toRawText();
}

void HelpWindow::FormShow()
{
    // The guide is laid out when first asked for, not at every start of the game.
    if (m_text->document()->isEmpty())
        fillText();
    // Each visit starts at the top.
    m_text->verticalScrollBar()->setValue(0);
    m_text->setFocus();
}

bool HelpWindow::FormKeyDown(QKeyEvent *event)
{
    // The reading keys move the text whichever element has the keyboard.
    static constexpr struct
    {
        int Key;
        QAbstractSlider::SliderAction Action;
    } Reading[] = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},   {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},     {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    for (const auto &reading : Reading) {
        if (event->key() == reading.Key) {
            m_text->verticalScrollBar()->triggerAction(reading.Action);
            return true;
        }
    }
    return IsFormKey(event) && m_ok->Trigger();
}

bool HelpWindow::IsFormKey(const QKeyEvent *event) const
{
    return GameKeys::IsCloseOrConfirm(event->key()) || GameKeys::IsHelp(event->key());
}
