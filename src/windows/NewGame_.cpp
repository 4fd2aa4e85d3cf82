// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewGame_.h"

#include "Image.h"
#include "Kvizarion_.h"
#include "Label.h"
#include "game_keys.h"
#include "Lcd99.h"
#include "base_header.h"
#include "host_texts.h"
#include "platform_services.h"
#include "question_draw.h"
#include "settings_file.h"
#include "working_folder.h"

#include <QDir>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QLoggingCategory>
#include <QValidator>

#include <memory>

#include <QKeyEvent>

using namespace Qt::StringLiterals;

// Log lines for the name dialog go to this category; only warnings and above show unless logging
// rules lower the threshold, so the info line about a replaced settings file is hidden by default.
Q_LOGGING_CATEGORY(lcNewName, "kvizarion.newname", QtWarningMsg)

namespace {

// The two typefaces the dialog uses; the first is also the face of the name entry.
const auto Arial = u"Arial"_s;
const auto Times = u"Times New Roman"_s;
const QColor FormColor{0, 12, 50};
const QColor EntryColor{255, 150, 0};
// Bases are looked for in this subfolder of the working folder.
const QString QaFolder = u"QA"_s;

// Lets into the entry only what the settings file and a base's leader table
// can store.
class NameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The validator never answers Intermediate, so an edit is taken only if the whole resulting
    // text can be stored; any other edit is refused outright. The cursor position is not used.
    State validate(QString &input, int &) const override
    {
        return SettingsFile::IsStorableName(input) ? Acceptable : Invalid;
    }
};

// A pressed-look picture: hidden except while its label is held.
TImage *ArrowPicture(QWidget *parent, const QRect &box, const QString &picture)
{
    // The picture covers the same box as the label put on top of it. It stays hidden until the
    // label's MouseDown handler shows it.
    auto *image = new TImage(parent, box);
    TFormMain::LoadPicture(image, picture);
    image->hide();
    return image;
}

} // namespace

// The dialog has a fixed size of 459 by 183. Every element is placed on the stage in those
// coordinates.
TFormNewNameGamer::TFormNewNameGamer(TFormMain &main, PlatformServices &platform, const QString &folder,
                                     QWidget *parent)
    : TForm(QSize(459, 183), parent), m_main(main), m_platform(platform), m_folder(folder)
{
    setWindowTitle(u"Замена имени"_s);
    SetColor(FormColor);
    QWidget *s = Stage();

    ImageForm = new TImage(s, QRect(0, 0, 459, 183));
    TFormMain::LoadPicture(ImageForm, u"NewName.jpg"_s);

    LabelDialog = new TLabel(s, QRect(15, 6, 433, 59), u"Представтесь, и мы сможем начать игру!"_s);
    LabelDialog->SetFont(Times, 24);
    LabelDialog->SetTextColor(Qt::white);
    LabelDialog->setAlignment(Qt::AlignCenter);
    LabelDialog->setWordWrap(true);

    EditNewNameGamer = new QLineEdit(s);
    EditNewNameGamer->setGeometry(125, 82, 209, 21);
    EditNewNameGamer->setFrame(false);
    // This is the typing limit at the start. ShowNameAt and EditNewNameGamerTextEdited raise it
    // only for a remembered name that is longer.
    EditNewNameGamer->setMaxLength(SettingsFile::MaxNameLength);
    EditNewNameGamer->setValidator(new NameValidator(EditNewNameGamer));
    QFont entryFont(Arial);
    entryFont.setPixelSize(16);
    entryFont.setBold(true);
    EditNewNameGamer->setFont(entryFont);
    QPalette entryPalette = EditNewNameGamer->palette();
    entryPalette.setColor(QPalette::Base, EntryColor);
    entryPalette.setColor(QPalette::Text, Qt::white);
    EditNewNameGamer->setPalette(entryPalette);
    // The entry's menu (cut, copy, paste...) opens as a window of its own at the
    // pointer, kept on the screen, instead of inside the dialog, whose edges
    // would cut it.
    EditNewNameGamer->setContextMenuPolicy(Qt::CustomContextMenu);
    // The standard menu is deleted only after the popup is destroyed, because the popup shows that
    // menu's actions. The popup deletes itself on close through WA_DeleteOnClose.
    connect(EditNewNameGamer, &QLineEdit::customContextMenuRequested, this, [this] {
        // The entry's own menu keeps the actions; a menu without a parent shows
        // them, so that it is not drawn inside the dialog.
        QMenu *actions = EditNewNameGamer->createStandardContextMenu();
        auto *menu = new QMenu;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addActions(actions->actions());
        connect(menu, &QObject::destroyed, actions, &QObject::deleteLater);
        menu->popup(QCursor::pos());
    });
    // Each edit resets the length limit; see EditNewNameGamerTextEdited.
    connect(EditNewNameGamer, &QLineEdit::textEdited, this, &TFormNewNameGamer::EditNewNameGamerTextEdited);
    // Enter in the entry confirms the same way a click on Ok does.
    connect(EditNewNameGamer, &QLineEdit::returnPressed, this, &TFormNewNameGamer::LabelBtnOkMouseUp);

    // Each arrow is a hidden picture with a caption-less label of the same box over it. The label
    // takes the clicks.
    ImageNextN1 = ArrowPicture(s, QRect(348, 56, 25, 35), u"NameUp.bmp"_s);
    LabelNextN1 = new TLabel(s, QRect(348, 56, 25, 35));
    connect(LabelNextN1, &TLabel::MouseDown, this, &TFormNewNameGamer::LabelNextN1MouseDown);
    connect(LabelNextN1, &TLabel::MouseUp, this, &TFormNewNameGamer::LabelNextN1MouseUp);
    ImageNextN2 = ArrowPicture(s, QRect(348, 93, 25, 35), u"NameDown.bmp"_s);
    LabelNextN2 = new TLabel(s, QRect(348, 93, 25, 35));
    connect(LabelNextN2, &TLabel::MouseDown, this, &TFormNewNameGamer::LabelNextN2MouseDown);
    connect(LabelNextN2, &TLabel::MouseUp, this, &TFormNewNameGamer::LabelNextN2MouseUp);

    Label2 = new TLabel(s, QRect(135, 122, 10, 10), u"Вопросник:"_s);
    Label2->SetFont(Times, 16);
    Label2->SetTextColor(Qt::white);
    Label2->SetAutoSize(true);

    LabelNBase = new TLabel(s, QRect(58, 142, 226, 24), u"Имя"_s);
    LabelNBase->SetFont(Arial, 11);
    LabelNBase->SetTextColor(Qt::white);
    LabelNBase->setAlignment(Qt::AlignCenter);
    LabelNBase->setWordWrap(true);
    // The title stays inside its plate, clear of the base arrows at its right.
    LabelNBase->setContentsMargins(4, 0, 12, 0);
    // SetFitRange gives the caption a range of sizes to fit its text into, so a long base title
    // stays on the plate.
    LabelNBase->SetFitRange(11, PointsToPixels(MinimumTextPoints));

    ImageBckB = ArrowPicture(s, QRect(277, 142, 30, 12), u"BaseUp.bmp"_s);
    LabelBckB = new TLabel(s, QRect(277, 142, 30, 12));
    connect(LabelBckB, &TLabel::MouseDown, this, &TFormNewNameGamer::LabelBckBMouseDown);
    connect(LabelBckB, &TLabel::MouseUp, this, &TFormNewNameGamer::LabelBckBMouseUp);
    ImageNxtB = ArrowPicture(s, QRect(277, 155, 30, 12), u"BaseDown.bmp"_s);
    LabelNxtB = new TLabel(s, QRect(277, 155, 30, 12));
    connect(LabelNxtB, &TLabel::MouseDown, this, &TFormNewNameGamer::LabelNxtBMouseDown);
    connect(LabelNxtB, &TLabel::MouseUp, this, &TFormNewNameGamer::LabelNxtBMouseUp);

    // The Ok plate is shown while idle and hidden while pressed; see LabelBtnOkMouseDown.
    ImageBtnOk = new TImage(s, QRect(351, 137, 51, 35));
    TFormMain::LoadPicture(ImageBtnOk, u"NewNameOk.jpg"_s);
    LabelBtnOk = new TLabel(s, QRect(351, 137, 51, 35), u"Ok"_s);
    LabelBtnOk->SetFont(Arial, 21, true);
    LabelBtnOk->SetTextColor(Qt::white);
    LabelBtnOk->setAlignment(Qt::AlignCenter);
    connect(LabelBtnOk, &TLabel::MouseDown, this, &TFormNewNameGamer::LabelBtnOkMouseDown);
    connect(LabelBtnOk, &TLabel::MouseUp, this, &TFormNewNameGamer::LabelBtnOkMouseUp);
    LabelBtnOk->setToolTip(u"Ok (Enter)"_s);
    LabelNextN1->setToolTip(u"Предыдущее имя (↑)"_s);
    LabelNextN2->setToolTip(u"Следующее имя (↓)"_s);
    LabelBckB->setToolTip(u"Другой вопросник (Page Up)"_s);
    LabelNxtB->setToolTip(u"Другой вопросник (Page Down)"_s);

    // Focus starts in the name entry, so the player can type at once.
    EditNewNameGamer->setFocus();
}

QString TFormNewNameGamer::PathOf(const QString &relative) const
{
    // With no working folder the relative path is returned unchanged and resolves against the
    // current directory. Otherwise it is joined to the folder, for example folder "/g" and "QA"
    // give "/g/QA".
    return m_folder.isEmpty() ? relative : QDir(m_folder).filePath(relative);
}

void TFormNewNameGamer::FormShow()
{
    // The base list is read again at every show, so bases added while the game runs appear.
    // m_baseIndex is kept from the last show.
    m_baseFileList = WorkingFolder::ListBases(PathOf(QaFolder));
    // The main window stays disabled until FormHide enables it again.
    m_main.SetFormEnabled(false);

    GameState &state = m_main.State();
    // The settings are reloaded on every show. The remembered names replace m_nameList, which is
    // why the arrows clamp m_nameIndex before they use it.
    const SettingsFile::LoadResult settings = SettingsFile::Load(PathOf(SettingsFile::FileName), state.BaseFileName);
    if (settings.UsedDefault)
        qCInfo(lcNewName) << "settings replaced by the default:" << settings.Reason
                          << (settings.DefaultWritten ? "" : "(and the default could not be written)");
    state.BaseFileName = settings.Values.BaseFileName;
    m_nameList = settings.Values.Names;

    // With no bases there is nothing to read. The per-level counts are zeroed so that a
    // confirmation reports a total of 0.
    if (m_baseFileList.isEmpty()) {
        state.LevelQuestionCount.fill(0);
        LabelNBase->SetCaption(u"В папке QA нет ни одного вопросника"_s);
    } else
        ReadBaseHeader();
    EditNewNameGamer->setFocus();
}

void TFormNewNameGamer::ReadBaseHeader()
{
    GameState &state = m_main.State();
    // The leading :: calls the free function, not this member of the same name.
    const BaseHeaderResult read = ::ReadBaseHeader(PathOf(QaFolder + u'/' + state.BaseFileName));
    if (!read) {
        // The title and the total name the base that was chosen, so that a
        // confirmation never shows one base and plays another.
        state.LevelQuestionCount.fill(0);
        LabelNBase->SetCaption(u"Вопросник не прочитан ("_s + state.BaseFileName + u')');
        m_platform.ShowMessage(
            this, u"Не удалось прочитать вопросную базу «%1»: %2. Выберите другую базу стрелками под надписью "
                  "«Вопросник»."_s.arg(state.BaseFileName, read.Reason));
        // BaseFileName keeps the unreadable base. The player moves off it with the base arrows.
        return;
    }
    state.LevelQuestionCount = read.Header.LevelQuestionCount;
    LabelNBase->SetCaption(read.Header.Title + u" ("_s + state.BaseFileName + u')');
}

void TFormNewNameGamer::ShowNameAt(int index)
{
    const QString &name = m_nameList.at(index);
    // A remembered name is shown whole even when it is longer than a name
    // can be typed.
    EditNewNameGamer->setMaxLength(std::max<int>(SettingsFile::MaxNameLength, int(name.size())));
    EditNewNameGamer->setText(name);
}

void TFormNewNameGamer::EditNewNameGamerTextEdited(const QString &text)
{
    // Typing never makes a name longer than the limit, but a longer
    // remembered name can still be shortened.
    EditNewNameGamer->setMaxLength(std::max<int>(SettingsFile::MaxNameLength, int(text.size())));
}

// --- Name arrows --------------------------------------------------------------

void TFormNewNameGamer::LabelNextN1MouseDown()
{
    ImageNextN1->show();
}

void TFormNewNameGamer::LabelNextN1MouseUp()
{
    ImageNextN1->hide();
    // With no remembered names the arrow only drops its pressed look.
    const int count = int(m_nameList.size());
    if (count == 0)
        return;
    // m_nameIndex may be out of range after a reload shrinks the list, so it is clamped first. It
    // then steps back and wraps: with 3 names, index 0 goes to 2.
    const int index = std::clamp(m_nameIndex, 0, count - 1);
    m_nameIndex = index > 0 ? index - 1 : count - 1;
    ShowNameAt(m_nameIndex);
}

void TFormNewNameGamer::LabelNextN2MouseDown()
{
    ImageNextN2->show();
}

void TFormNewNameGamer::LabelNextN2MouseUp()
{
    ImageNextN2->hide();
    const int count = int(m_nameList.size());
    if (count == 0)
        return;
    const int index = std::clamp(m_nameIndex, 0, count - 1);
    // Steps forward and wraps: with 3 names, index 2 goes to 0.
    m_nameIndex = index < count - 1 ? index + 1 : 0;
    ShowNameAt(m_nameIndex);
}

// --- Base arrows --------------------------------------------------------------

void TFormNewNameGamer::LabelBckBMouseDown()
{
    ImageBckB->show();
}

void TFormNewNameGamer::LabelBckBMouseUp()
{
    ImageBckB->hide();
    const int count = int(m_baseFileList.size());
    if (count == 0)
        return;
    const int index = std::clamp(m_baseIndex, 0, count - 1);
    // This arrow steps forward through the base list, wrapping from the last base to the first.
    // The chosen file name goes straight into the game state before the header is read.
    m_baseIndex = index < count - 1 ? index + 1 : 0;
    m_main.State().BaseFileName = m_baseFileList.at(m_baseIndex);
    ReadBaseHeader();
}

void TFormNewNameGamer::LabelNxtBMouseDown()
{
    ImageNxtB->show();
}

void TFormNewNameGamer::LabelNxtBMouseUp()
{
    ImageNxtB->hide();
    const int count = int(m_baseFileList.size());
    if (count == 0)
        return;
    const int index = std::clamp(m_baseIndex, 0, count - 1);
    // This arrow steps backward through the base list, wrapping from the first base to the last.
    m_baseIndex = index > 0 ? index - 1 : count - 1;
    m_main.State().BaseFileName = m_baseFileList.at(m_baseIndex);
    ReadBaseHeader();
}

// --- Confirmation -------------------------------------------------------------

void TFormNewNameGamer::LabelBtnOkMouseDown()
{
    // Hiding the plate is the pressed look. MouseUp shows it again.
    ImageBtnOk->hide();
}

void TFormNewNameGamer::LabelBtnOkMouseUp()
{
    ImageBtnOk->show();
    GameState &state = m_main.State();
    const QString entry = EditNewNameGamer->text();
    // The typed text is turned into the stored player name, and the main window's host greeting
    // uses it at once.
    state.PlayerName = SettingsFile::PlayerNameFromEntry(entry);

    m_main.LabelDialog->SetCaption(HostTexts::Greeting(state.PlayerName));
    // The total adds levels 1..LevelCount; index 0 of the counts is not used. It is a 64-bit sum
    // so that large counts cannot overflow.
    qint64 total = 0;
    for (int level = 1; level <= LevelCount; ++level)
        total += state.LevelQuestionCount[level];
    // The caption reuses this dialog's base caption, so the main window names the same base that
    // was confirmed, or the "not read" text.
    m_main.LblNmQA->SetCaption(LabelNBase->text() + u". Всего вопросов: "_s + QString::number(total) + u'.');
    m_main.LabelScore->clear();
    m_main.LabelTimer->clear();
    m_main.LCD99->SetValue(QString());
    // The ladder marks, score, timer and clock are cleared for a fresh game.
    for (int k = 1; k <= LevelCount; ++k)
        TFormMain::LoadPicture(m_main.ImagePos[k], u"NONE"_s);

    // The settings file gets the chosen base and the name list as SettingsFile::NamesAfterEntry
    // builds it from this entry.
    const SettingsFile::Settings settings{state.BaseFileName, SettingsFile::NamesAfterEntry(m_nameList, entry)};
    const SettingsFile::WriteResult written = SettingsFile::Write(PathOf(SettingsFile::FileName), settings);
    // If the write fails the dialog stays open so the player can retry, although the main window's
    // captions and the player name have already changed.
    if (!written) {
        qCWarning(lcNewName) << written.Reason;
        m_platform.ShowMessage(this, u"Не удалось сохранить настройки в файл %1: %2. Имя и вопросник не "
                                     "запомнены; нажмите Ok ещё раз или выберите другую базу."_s
                                         .arg(SettingsFile::FileName, written.Reason));
        return;
    }
    hide();
}

void TFormNewNameGamer::FormHide()
{
    // This is the counterpart of FormShow: it enables the main window again and shows the
    // confirmed name in its panel.
    m_main.SetFormEnabled(true);
    m_main.LabelNameGamer->setText(u"Играет "_s + m_main.State().PlayerName);
}

void TFormNewNameGamer::FormClose()
{
    // Closing this dialog closes the main window, and with it the game.
    m_main.close();
}

bool TFormNewNameGamer::FormKeyDown(QKeyEvent *event)
{
    // The confirm key is checked before the browse keys, and each key acts through the same label
    // a click would use.
    if (GameKeys::IsConfirm(event->key()))
        return LabelBtnOk->Trigger();
    switch (GameKeys::ForNameDialog(event->key())) {
    case GameKeys::Browse::PreviousName:
        return LabelNextN1->Trigger();
    case GameKeys::Browse::NextName:
        return LabelNextN2->Trigger();
    case GameKeys::Browse::PreviousBase:
        return LabelBckB->Trigger();
    case GameKeys::Browse::NextBase:
        return LabelNxtB->Trigger();
    case GameKeys::Browse::None:
        break;
    }
    return false; // typing goes to the name entry
}
