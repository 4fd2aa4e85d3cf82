// SPDX-License-Identifier: GPL-3.0-or-later
#include "player_dialog.h"

#include "stage_picture.h"
#include "stage_label.h"
#include "base_header.h"
#include "dialog_layout.h"
#include "failure_words.h"
#include "game_keys.h"
#include "picture_button.h"
#include "platform_services.h"
#include "question_draw.h"
#include "settings_file.h"
#include "stage_fonts.h"
#include "stage_palette.h"
#include "stage_elements.h"
#include "working_folder.h"

#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QValidator>

using namespace Qt::StringLiterals;
namespace L = NameLayout;

Q_LOGGING_CATEGORY(lcPlayer, "kvizarion.player", QtWarningMsg)

namespace {

const QString QaFolder = u"QA"_s;

// Lets into the entry only what the settings file and a base's leader table
// can store.
class NameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return SettingsFile::IsStorableName(input) ? Acceptable : Invalid;
    }
};

// An arrow: its pressed picture shows while it is held.
PictureButton *Arrow(QWidget *parent, const QRect &box, const QString &picture, const QString &name,
                     const QString &toolTip)
{
    auto *arrow = new PictureButton(parent, box, Elements::Picture(parent, box, picture),
                                    PictureButton::Look::PictureWhilePressed);
    arrow->setObjectName(name);
    arrow->setToolTip(toolTip);
    return arrow;
}

// The player's words for why the header of a base could not be read.
QString HeaderFailureText(const FileResult &read)
{
    switch (read.Failure) {
    case FileFailure::NotRegular:
        return u"это не обычный файл"_s;
    case FileFailure::Read:
        return u"файл не читается (%1)"_s.arg(read.SystemText);
    case FileFailure::EndsEarly:
        return u"файл кончается раньше строки %1, в которой записано число вопросов"_s.arg(CountsLine);
    case FileFailure::TooManyFields:
        return u"в строке %1 больше %2 чисел вопросов"_s.arg(CountsLine).arg(LevelCount);
    case FileFailure::BadNumber:
        return u"в строке %1 число вопросов уровня %2 записано неверно"_s.arg(CountsLine).arg(read.Field);
    default:
        return u"файл не открывается (%1)"_s.arg(read.SystemText);
    }
}

// The player's words for why the settings file could not be written.
QString SettingsFailureText(const FileResult &written)
{
    if (written.Failure == FileFailure::Unstorable)
        return u"в имени вопросника или игрока есть знак, который нельзя сохранить"_s;
    return FailureWords::Cause(written);
}

// The next index of a list of count items, one step forward or back, wrapping.
int Stepped(int index, int step, int count)
{
    return (std::clamp(index, 0, count - 1) + step + count) % count;
}

} // namespace

PlayerDialog::PlayerDialog(PlatformServices &platform, const QString &folder, QWidget *parent)
    : StageDialog(L::Window, parent, platform), m_folder(folder)
{
    setObjectName(u"playerDialog"_s);
    setWindowTitle(u"Замена имени"_s);
    SetColor(QColor(Palette::DialogNavy));
    QWidget *s = Stage();
    Elements::Picture(s, QRect(QPoint(0, 0), L::Window), u"NewName"_s);

    auto *greeting = new StageLabel(s, L::Greeting, u"Представьтесь, и мы сможем начать игру!"_s);
    greeting->SetFont(StageFonts::Serif, 24);
    greeting->SetTextColor(Qt::white);
    greeting->setAlignment(Qt::AlignCenter);
    greeting->setWordWrap(true);

    m_nameEntry = new QLineEdit(s);
    m_nameEntry->setObjectName(u"nameEntry"_s);
    m_nameEntry->setGeometry(L::Entry);
    m_nameEntry->setFrame(false);
    m_nameEntry->setMaxLength(SettingsFile::MaxNameLength);
    m_nameEntry->setValidator(new NameValidator(m_nameEntry));
    QFont entryFont(StageFonts::Sans);
    entryFont.setPixelSize(16);
    entryFont.setBold(true);
    m_nameEntry->setFont(entryFont);
    QPalette entryPalette = m_nameEntry->palette();
    entryPalette.setColor(QPalette::Base, QColor(Palette::NameEntry));
    entryPalette.setColor(QPalette::Text, Qt::white);
    m_nameEntry->setPalette(entryPalette);
    // The entry's menu (cut, copy, paste...) opens as a window of its own at the
    // pointer, kept on the screen, instead of inside the dialog, whose edges
    // would cut it.
    m_nameEntry->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_nameEntry, &QLineEdit::customContextMenuRequested, this, [this] {
        QMenu *actions = m_nameEntry->createStandardContextMenu();
        auto *menu = new QMenu;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addActions(actions->actions());
        connect(menu, &QObject::destroyed, actions, &QObject::deleteLater);
        menu->popup(QCursor::pos());
    });
    // Typing never makes a name longer than the limit, but a longer remembered
    // name can still be shortened.
    connect(m_nameEntry, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_nameEntry->setMaxLength(std::max<int>(SettingsFile::MaxNameLength, int(text.size())));
    });
    connect(m_nameEntry, &QLineEdit::returnPressed, this, &PlayerDialog::confirm);

    m_nameUp = Arrow(s, L::NameUp, u"NameUp"_s, u"nameUp"_s, u"Предыдущее имя (↑)"_s);
    m_nameDown = Arrow(s, L::NameDown, u"NameDown"_s, u"nameDown"_s, u"Следующее имя (↓)"_s);
    connect(m_nameUp, &PictureButton::clicked, this, [this] { showName(-1); });
    connect(m_nameDown, &PictureButton::clicked, this, [this] { showName(+1); });

    auto *baseCaption = new StageLabel(s, QRect(L::BaseCaption.topLeft(), QSize(10, 10)), u"Вопросник:"_s);
    baseCaption->SetFont(StageFonts::Serif, 16);
    baseCaption->SetTextColor(Qt::white);
    baseCaption->SetAutoSize(true);

    m_baseTitle = new StageLabel(s, L::BaseTitle, u"Имя"_s);
    m_baseTitle->setObjectName(u"baseTitle"_s);
    m_baseTitle->SetFont(StageFonts::Sans, 11);
    m_baseTitle->SetTextColor(Qt::white);
    m_baseTitle->setAlignment(Qt::AlignCenter);
    m_baseTitle->setWordWrap(true);
    // The title stays inside its plate, clear of the base arrows at its right.
    m_baseTitle->setContentsMargins(4, 0, 12, 0);
    m_baseTitle->SetFitRange(11, PointsToPixels(MinimumTextPoints));

    // The upper arrow (Page Up) moves on through the list, the lower one back.
    m_baseUp = Arrow(s, L::BaseUp, u"BaseUp"_s, u"baseUp"_s, u"Другой вопросник (Page Up)"_s);
    m_baseDown = Arrow(s, L::BaseDown, u"BaseDown"_s, u"baseDown"_s, u"Другой вопросник (Page Down)"_s);
    connect(m_baseUp, &PictureButton::clicked, this, [this] { showBase(+1); });
    connect(m_baseDown, &PictureButton::clicked, this, [this] { showBase(-1); });

    m_ok = new PictureButton(s, L::Ok, Elements::Picture(s, L::Ok, u"NewNameOk"_s),
                             PictureButton::Look::PictureWhileReleased, u"Ok"_s);
    m_ok->setObjectName(u"okButton"_s);
    m_ok->SetFont(StageFonts::Sans, 21, true);
    m_ok->SetTextColor(Qt::white);
    m_ok->setAlignment(Qt::AlignCenter);
    m_ok->setToolTip(u"Ok (Enter)"_s);
    connect(m_ok, &PictureButton::clicked, this, &PlayerDialog::confirm);

    m_nameEntry->setFocus();
}

QString PlayerDialog::pathOf(const QString &relative) const
{
    return m_folder.isEmpty() ? relative : QDir(m_folder).filePath(relative);
}

void PlayerDialog::FormShow()
{
    m_baseFileList = WorkingFolder::ListBases(pathOf(QaFolder));
    SettingsFile::Settings settings;
    bool copyKept = false;
    const FileResult loaded = SettingsFile::Load(pathOf(SettingsFile::FileName), settings, m_baseFileName, &copyKept);
    if (!loaded)
        qCInfo(lcPlayer) << "settings not read:" << loaded.Reason;
    if (m_unsaved) {
        // What this copy could not store stays first.
        settings.BaseFileName = m_baseFileName;
        settings.Names = SettingsFile::MergedNames(m_nameList, settings.Names);
    }
    m_baseFileName = settings.BaseFileName;
    m_nameList = settings.Names;
    if (copyKept && !m_toldDamaged) {
        m_toldDamaged = true;
        m_platform.ShowMessage(this, u"Файл настроек %1 был повреждён. Имена, которые удалось прочитать, сохранены, "
                                     "а прежний файл оставлен рядом под именем %2."_s
                                         .arg(SettingsFile::FileName, SettingsFile::FileName + SettingsFile::BadSuffix));
    }

    if (m_baseFileList.isEmpty()) {
        m_baseQuestions = 0;
        m_baseTitle->SetCaption(u"В папке QA нет ни одного вопросника"_s);
    } else
        readBaseHeader();
    m_nameEntry->setFocus();
}

void PlayerDialog::readBaseHeader()
{
    BaseHeader header;
    const FileResult read = ReadBaseHeader(pathOf(QaFolder + u'/' + m_baseFileName), header);
    if (!read) {
        qCWarning(lcPlayer) << "the header of" << m_baseFileName << "cannot be read:" << read.Reason;
        // The title and the total name the base that was chosen, so that a
        // confirmation never shows one base and plays another.
        m_baseQuestions = 0;
        m_baseTitle->SetCaption(u"Вопросник не прочитан ("_s + m_baseFileName + u')');
        m_platform.ShowMessage(this, u"Не удалось прочитать вопросную базу «%1»: %2. Выберите другую базу стрелками "
                                     "под надписью «Вопросник»."_s.arg(m_baseFileName, HeaderFailureText(read)));
        return;
    }
    m_baseQuestions = header.TotalQuestions();
    m_baseTitle->SetCaption(header.ShownTitle() + u" ("_s + m_baseFileName + u')');
}

void PlayerDialog::showName(int step)
{
    const int count = int(m_nameList.size());
    if (count == 0)
        return;
    m_nameIndex = Stepped(m_nameIndex, step, count);
    const QString &name = m_nameList.at(m_nameIndex);
    // A remembered name is shown whole even when it is longer than a name
    // can be typed.
    m_nameEntry->setMaxLength(std::max<int>(SettingsFile::MaxNameLength, int(name.size())));
    m_nameEntry->setText(name);
}

void PlayerDialog::showBase(int step)
{
    const int count = int(m_baseFileList.size());
    if (count == 0)
        return;
    m_baseIndex = Stepped(m_baseIndex, step, count);
    m_baseFileName = m_baseFileList.at(m_baseIndex);
    readBaseHeader();
}

void PlayerDialog::confirm()
{
    const QString entry = m_nameEntry->text();
    SettingsFile::Settings stored;
    const FileResult written =
        SettingsFile::Store(pathOf(SettingsFile::FileName), {m_baseFileName, m_nameList}, entry, stored);
    m_nameList = stored.Names;
    m_unsaved = !written;
    if (!written) {
        qCWarning(lcPlayer) << written.Reason;
        // The game is played all the same, with the settings kept until it quits.
        if (!m_toldNotSaved) {
            m_toldNotSaved = true;
            m_platform.ShowMessage(this, u"Не удалось сохранить настройки в файл %1: %2. Игра продолжается; имя и "
                                         "вопросник запомнены до выхода из игры."_s
                                             .arg(SettingsFile::FileName, SettingsFailureText(written)));
        }
    }
    hide();
    Q_EMIT playerChosen(SettingsFile::PlayerNameFromEntry(entry), m_baseFileName,
                        m_baseTitle->text() + u". Всего вопросов: "_s + QString::number(m_baseQuestions) + u'.');
}


bool PlayerDialog::FormKeyDown(QKeyEvent *event)
{
    // The guide is at hand from the first window a new player meets.
    if (GameKeys::IsHelp(event->key())) {
        Q_EMIT helpRequested();
        return true;
    }
    if (GameKeys::IsConfirm(event->key()))
        return m_ok->Trigger();
    switch (GameKeys::ForNameDialog(event->key())) {
    case GameKeys::Browse::NameUp:
        return m_nameUp->Trigger();
    case GameKeys::Browse::NameDown:
        return m_nameDown->Trigger();
    case GameKeys::Browse::BaseUp:
        return m_baseUp->Trigger();
    case GameKeys::Browse::BaseDown:
        return m_baseDown->Trigger();
    case GameKeys::Browse::None:
        break;
    }
    return false; // typing goes to the name entry
}

bool PlayerDialog::IsFormKey(const QKeyEvent *event) const
{
    return GameKeys::IsConfirm(event->key()) || GameKeys::ForNameDialog(event->key()) != GameKeys::Browse::None ||
           GameKeys::IsHelp(event->key());
}
