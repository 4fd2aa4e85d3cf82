// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "stage_picture.h"
#include "stage_label.h"
#include "screen_mode.h"
#include "menu_panel.h"
#include "game_keys.h"
#include "picture_button.h"
#include "platform_services.h"
#include "question_draw.h"
#include "shown_text.h"
#include "stage_fonts.h"
#include "stage_layout.h"
#include "stage_palette.h"
#include "stage_elements.h"
#include "version.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLoggingCategory>

using namespace Qt::StringLiterals;
namespace L = StageLayout;

Q_LOGGING_CATEGORY(lcMain, "kvizarion.main", QtWarningMsg)

namespace {

constexpr int MinimumTextPixels = PointsToPixels(MinimumTextPoints);
constexpr std::array<QChar, 5> Letters = {u' ', u'A', u'B', u'C', u'D'};


const Elements::Font Sans{StageFonts::Sans, StageFonts::WindowPixels};
// How long the stage says that the sound went off or on.
constexpr int SoundNoticeMs = 1500;

} // namespace

MainWindow::MainWindow(PlatformServices &platform, std::unique_ptr<ScreenModeBackend> screenBackend, QWidget *parent)
    : StageWindow(L::Stage, parent), m_platform(platform)
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(u"Квизарион! Zenitra"_s);
    SetColor(QColor(Palette::WindowNight));
    QFont font(StageFonts::Sans);
    font.setPixelSize(StageFonts::WindowPixels);
    Stage()->setFont(font);
    buildStage();
    m_menu = new MenuPanel(Stage(), [this]() -> std::optional<QPoint> {
        const QPoint pointer = m_platform.PointerPosition();
        if (!viewport()->rect().contains(viewport()->mapFromGlobal(pointer)))
            return std::nullopt;
        return ScreenToStage(pointer);
    });
    SetOwnLayer(m_menu);

    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    m_screenMode = new ScreenMode(this, m_platform, std::move(screenBackend));
    addKeyActions();
    m_platform.SetSystemKeysLocked(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildStage()
{
    using Elements::Text;
    QWidget *s = Stage();
    Elements::Picture(s, QRect(QPoint(0, 0), L::Stage), u"Main"_s);
    m_hostText = Text(s, L::HostText, {StageFonts::Serif, 24});
    // Texts from a player's own base can be longer than any of ours: they keep
    // their size where they fit, and shrink (to 7 pt) or are cut where not.
    m_hostText->SetFitRange(24, MinimumTextPixels);
    for (int p = 1; p <= 4; ++p)
        m_answerHighlight[p] = Elements::Picture(s, L::AnswerFrame[p - 1], u"Highlight%1"_s.arg(Letters[p]));
    m_question = Text(s, L::QuestionText, {StageFonts::Sans, PointsToPixels(16), true});
    for (int p = 1; p <= 4; ++p) {
        m_answerText[p] = Text(s, L::AnswerText[p - 1], {StageFonts::Sans, PointsToPixels(14), true});
        m_answerText[p]->setContentsMargins(L::AnswerTextMargins);
    }
    auto *title = Text(s, L::TitleText, {StageFonts::Serif, 35, true}, Qt::AlignHCenter | Qt::AlignTop,
                       u"Zenitra version "_s + QStringLiteral(KVIZARION_VERSION), Palette::Title);
    title->SetFont(StageFonts::Serif, 35, true, true);
    title->setObjectName(u"editionTitle"_s);
    m_countdown = Text(s, L::TimerText, {StageFonts::Sans, 48, true}, Qt::AlignCenter, {}, Palette::CountdownLime);
    m_topicLine = Text(s, L::TopicText, {StageFonts::Sans, 16, true});
    m_topicLine->SetFitRange(16, MinimumTextPixels);
    m_authorLine = Text(s, L::AuthorText, {StageFonts::Sans, 12, true});
    m_authorLine->SetFitRange(12, MinimumTextPixels);
    for (StageLabel *wraps : {m_hostText, m_question, m_answerText[1], m_answerText[2], m_answerText[3], m_answerText[4],
                          title})
        wraps->setWordWrap(true);
    for (int p = 1; p <= 4; ++p) {
        m_answerLetter[p] = Text(s, QRect(L::AnswerLetter[p - 1], QSize(10, 10)), {StageFonts::Sans, 27, true},
                                 Qt::AlignLeft, QString(Letters[p]) + u':', Palette::AnswerLetter);
        m_answerLetter[p]->SetAutoSize(true);
    }
    for (int p = 1; p <= 4; ++p) {
        m_answerHighlight[p]->hide();
        auto *button = Elements::Button(s, L::AnswerClick[p - 1], m_answerHighlight[p],
                                        PictureButton::Look::PictureWhilePressed);
        button->setEnabled(false);
        connect(button, &StageLabel::MouseDown, this, [this, p] { m_answerLetter[p]->SetTextColor(Qt::white); });
        connect(button, &PictureButton::clicked, this, [this, p] {
            m_answerLetter[p]->SetTextColor(QColor(Palette::AnswerLetter));
            if (m_running)
                Q_EMIT answerChosen(p);
        });
        m_answerButton[p] = button;
        const QString letter = Letters[p];
        m_answerHighlight[p]->setObjectName(u"highlight"_s + letter);
        m_answerText[p]->setObjectName(u"answerText"_s + letter);
        m_answerLetter[p]->setObjectName(u"letter"_s + letter);
        button->setObjectName(u"answer"_s + letter);
    }
    m_baseSummary = Text(s, QRect(L::BaseSummary, QSize(1, 1)), Sans, Qt::AlignLeft);
    m_baseSummary->SetAutoSize(true);
    // The condensed face keeps every amount up to "1000000" whole at 80 px.
    m_winnings = Text(s, L::ScoreText, {StageFonts::Condensed, 80, true}, Qt::AlignRight | Qt::AlignVCenter, {},
                      Palette::Winnings);
    m_hostText->setObjectName(u"hostText"_s);
    m_question->setObjectName(u"questionText"_s);
    m_countdown->setObjectName(u"countdown"_s);
    m_topicLine->setObjectName(u"topicLine"_s);
    m_authorLine->setObjectName(u"authorLine"_s);
    m_soundNotice = Text(s, L::SoundNotice, {StageFonts::Sans, 16, true}, Qt::AlignCenter, {}, Palette::Title);
    m_soundNotice->setWordWrap(true);
    m_soundNotice->setObjectName(u"soundNotice"_s);
    m_soundNotice->setToolTip(GameKeys::ToolTip(GameKeys::Action::ToggleMute));
    m_soundNotice->hide();
    m_soundNoticeShown.setSingleShot(true);
    m_soundNoticeShown.setInterval(SoundNoticeMs);
    connect(&m_soundNoticeShown, &QTimer::timeout, m_soundNotice, &QWidget::hide);
    m_baseSummary->setObjectName(u"baseSummary"_s);
    m_winnings->setObjectName(u"winnings"_s);
}

void MainWindow::addKeyActions()
{
    // One action per entry of the key table: its keys, and the tooltip of the
    // element it works as. A key does what a click does, and nothing while the
    // element is disabled.
    for (const GameKeys::Binding &binding : GameKeys::MainBindings()) {
        auto *action = new QAction(GameKeys::ToolTip(binding.What, binding.Position), this);
        action->setShortcuts(QList<QKeySequence>(binding.Keys.begin(), binding.Keys.end()));
        action->setShortcutContext(Qt::WindowShortcut);
        // A key held down acts once.
        action->setAutoRepeat(false);
        PictureButton *button = binding.What == GameKeys::Action::Answer ? m_answerButton[binding.Position]
                                                                         : m_menu->buttonFor(binding.What);
        if (button) {
            button->setToolTip(action->text());
            connect(action, &QAction::triggered, button, &StageLabel::Trigger);
        } else if (binding.What == GameKeys::Action::Help) {
            connect(action, &QAction::triggered, this, &MainWindow::helpRequested);
        } else if (binding.What == GameKeys::Action::ToggleMute) {
            connect(action, &QAction::triggered, this, &MainWindow::muteRequested);
        } else {
            connect(action, &QAction::triggered, m_screenMode, &ScreenMode::toggle);
        }
        addAction(action);
        m_keyActions.append(action);
    }
}

void MainWindow::start(bool inWindow)
{
    m_screenMode->start(inWindow);
    m_menu->pointerMoved();
}

bool MainWindow::isFullScreen() const
{
    return m_screenMode->isFullScreen();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave ||
                                  event->type() == QEvent::Enter))
        m_menu->pointerMoved();
    return StageWindow::eventFilter(watched, event);
}

// --- What the game says ------------------------------------------------------------

void MainWindow::showBaseSummary(const QString &summary)
{
    // The line keeps clear of the winnings; a long title is cut in its middle,
    // so that the file and the count stay, and the whole line is its tooltip.
    const int room = L::ScoreText.left() - L::BaseSummary.x() - 4;
    const QString shown = QFontMetrics(m_baseSummary->font()).elidedText(summary, Qt::ElideMiddle, room);
    m_baseSummary->SetCaption(shown);
    m_baseSummary->setToolTip(shown == summary ? QString() : StageLabel::WrappedToolTip(summary));
}

void MainWindow::clearBoard()
{
    m_winnings->clear();
    m_countdown->clear();
}

void MainWindow::showHostText(const QString &text)
{
    // Centred in its box, a long speech would reach up under the winnings: then
    // it starts below them.
    m_hostText->setContentsMargins(0, 0, 0, 0);
    m_hostText->SetCaption(text);
    const QRect box = m_hostText->contentsRect();
    const int needed = QFontMetrics(m_hostText->font()).boundingRect(box, Qt::TextWordWrap, m_hostText->text()).height();
    const int top = L::HostText.top() + (box.height() - needed) / 2;
    if (top < L::HostTextClearOfWinnings) {
        m_hostText->setContentsMargins(0, L::HostTextClearOfWinnings - L::HostText.top(), 0, 0);
        m_hostText->SetCaption(text);
    }
}

void MainWindow::showQuestion(const ShownQuestion &question)
{
    m_topicLine->SetCaption(question.TopicLine);
    m_authorLine->SetCaption(question.AuthorLine);
    m_question->SetFittedText(question.Text, PointsToPixels(question.QuestionPoints), MinimumTextPixels);
    for (int p = 1; p <= 4; ++p) {
        m_answerText[p]->SetFittedText(question.Answers[p], PointsToPixels(question.AnswerPoints), MinimumTextPixels);
        m_answerText[p]->show();
        // The answer's click area lies over its text: a cut answer shows whole
        // in the area's tooltip, with its keys after it.
        const QString keys = GameKeys::ToolTip(GameKeys::Action::Answer, p);
        m_answerButton[p]->setToolTip(m_answerText[p]->Elided()
                                          ? StageLabel::WrappedToolTip(question.Answers[p] + keys.mid(keys.indexOf(u'(') - 1))
                                          : keys);
    }
}

void MainWindow::clearQuestion()
{
    for (int p = 1; p <= 4; ++p)
        m_answerButton[p]->setToolTip(GameKeys::ToolTip(GameKeys::Action::Answer, p));
    for (StageLabel *label : {m_question, m_authorLine, m_topicLine})
        label->clear();
    for (int p = 1; p <= 4; ++p) {
        m_answerText[p]->clear();
        m_answerText[p]->show();
    }
}

void MainWindow::removeAnswers(int first, int second)
{
    for (int position : {first, second}) {
        if (position >= 1 && position <= 4)
            m_answerText[position]->hide();
    }
}

void MainWindow::showCountdown(int secondsLeft, GameClock::Colour colour)
{
    m_countdown->setText(QString::number(secondsLeft));
    m_countdown->SetTextColor(QColor(Palette::Countdown[int(colour)]));
}

void MainWindow::showWinnings(qint32 winnings)
{
    m_winnings->setText(QString::number(winnings));
}

void MainWindow::showRunning(bool running)
{
    m_running = running;
    for (int p = 1; p <= 4; ++p)
        m_answerButton[p]->setEnabled(running);
}

void MainWindow::reportCounterNotStored(const QString &why)
{
    m_platform.ShowMessage(this, u"Ошибка! Счетчик игр не сохранен: %1. Файл счетчика остался прежним."_s.arg(why));
}

void MainWindow::reportGameNotRecorded(const QString &baseFileName, const QString &why)
{
    m_platform.ShowMessage(this, u"Результат игры не записан: не удалось сохранить вопросную базу «%1» (%2). "
                                 "Файл базы остался прежним."_s.arg(ShownText::Cut(baseFileName, ShownText::NameLength),
                                                                    why));
}

void MainWindow::reportLockNotUsable(const QString &lockPath, const QString &fileName)
{
    m_platform.ShowMessage(this, u"Файл блокировки «%1» — папка, ссылка или особый файл, а не обычный файл. "
                                 "Пока его не удалят, игра не может записать «%2»."_s.arg(
                                     lockPath, ShownText::Cut(fileName, ShownText::NameLength)));
}

// --- Keys and closing ----------------------------------------------------------------

bool MainWindow::FormKeyDown(QKeyEvent *event)
{
    // Keys that no shortcut took (a window not yet active, Shift held, the
    // keypad's digits) reach the same actions.
    const GameKeys::MainKey key = GameKeys::ForMainWindow(event->key(), event->modifiers());
    for (int i = 0; i < GameKeys::MainBindings().size(); ++i) {
        const GameKeys::Binding &binding = GameKeys::MainBindings()[i];
        if (binding.What == key.What && binding.Position == key.Position) {
            m_keyActions[i]->trigger();
            return true;
        }
    }
    return false;
}

void MainWindow::showMuted(bool muted)
{
    m_soundNotice->setText(muted ? u"Звук выключен"_s : u"Звук включён"_s);
    m_soundNotice->show();
    m_soundNotice->raise();
    m_soundNoticeShown.start();
}

void MainWindow::FormClose()
{
    Q_EMIT closing();
    m_platform.SetSystemKeysLocked(false);
    m_screenMode->remember();
}

bool MainWindow::IsFormKey(const QKeyEvent *event) const
{
    return GameKeys::ForMainWindow(event->key(), event->modifiers()).What != GameKeys::Action::None;
}
