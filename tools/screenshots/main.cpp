// SPDX-License-Identifier: GPL-3.0-or-later
// kvizarion-screenshots: renders every window of the game, as a player sees it,
// to PNG files at several screen sizes, for review without a display.
//
//   kvizarion-screenshots FOLDER BASE.QA [WIDTHxHEIGHT...]
//
// For each size the main window is laid out at that size (the stage scaled to
// it as on a screen of that size), a player confirms a name, a game is played
// a few questions in with fifty-fifty used, and every window is rendered in
// that state: FOLDER/<size>/main.png, newname.png, phone.png, audience.png,
// top5.png, about.png, help.png; then the main window with the longest texts a base and
// the name dialog allow: main-longest.png and, after a wrong answer,
// main-longest-wrong.png.
#include "stage_label.h"
#include "stage_panel.h"
#include "game_windows.h"
#include "leader_table.h"
#include "question_base.h"
#include "shown_text.h"
#include "text_codec.h"
#include "platform_services.h"
#include "random_source.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Services that never block: no message boxes, no desktop calls.
class QuietPlatform : public PlatformServices
{
public:
    void ShowMessage(QWidget *, const QString &text) override { QTextStream(stderr) << text << '\n'; }
    void Beep() override {}
    bool OpenLink(const QString &) override { return true; }
};

bool Save(QWidget &window, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name + u".png"_s);
    const bool ok = window.grab().save(path);
    QTextStream(ok ? stdout : stderr) << (ok ? u"wrote "_s : u"cannot write "_s) << path << '\n';
    return ok;
}

// Presses a window's button as a click would.
void Press(StageWindow &window, const QString &name)
{
    if (auto *button = window.Stage()->findChild<StageLabel *>(name))
        button->Trigger();
}

// A base whose every text is as long as a player's own base may make it: a
// question of a thousand characters, answers of three hundred with a word too
// long for a line, the longest topic and author names.
bool WriteLongestBase(const QString &path)
{
    QuestionBase base;
    const QString word = QString(40, u'Ш');
    const auto text = [&](qsizetype length) {
        QString t;
        while (t.size() < length)
            t += (t.isEmpty() ? word : u" широкое слово"_s);
        return t.left(length);
    };
    base.TitleLine = TextCodec::EncodeText(text(ShownText::NameLength)).value();
    base.AuthorCount = base.TopicCount = 1;
    base.AuthorNames = {QString(), text(ShownText::NameLength)};
    base.TopicNames = {QString(), text(ShownText::NameLength)};
    for (int level = 1; level <= LevelCount; ++level) {
        for (int k = 0; k < 10; ++k) {
            QABase q;
            q.Question = text(ShownText::QuestionLength);
            for (int a = 1; a <= 4; ++a)
                q.Answers[a] = QString::number(a) + text(ShownText::AnswerLength - 1);
            q.TopicIndex = q.AuthorIndex = 1;
            base.LevelPools[level].Append(q);
        }
        base.LevelQuestionCount[level] = 10;
    }
    return bool(RewriteQuestionBase(path, base.TitleLine, LeaderLine(LeaderTable{}), base));
}

// The main window laid out at a screen's size: its stage scales as on that
// screen, and the dialogs with it.
void ShowAt(MainWindow &main, const QSize &screen)
{
    main.start(true);
    main.resize(screen);
    QApplication::processEvents();
}

// The main window with the longest texts: a twenty-letter name of wide
// letters, the longest question and answers, and the host's longest speech
// (a wrong answer, which repeats two answers).
bool RenderLongest(const QDir &folder, const QSize &screen)
{
    RandomSource random;
    QuietPlatform platform;
    GameWindows windows(random, platform);
    MainWindow &main = windows.main;
    ShowAt(main, screen);
    windows.game.setPlayer(QString(20, u'Ш'), u"Longest.QA"_s);
    Press(main, u"newGameButton"_s);
    main.Stage()->findChild<StagePanel *>(u"menuPanel"_s)->SetLeft(545);
    QApplication::processEvents();
    bool ok = Save(main, folder, u"main-longest"_s);
    Press(main, u"answer"_s + QChar(u'A' + windows.game.rightPosition() % 4));
    windows.topFive.hide();
    QApplication::processEvents();
    ok = Save(main, folder, u"main-longest-wrong"_s) && ok;
    main.hide();
    return ok;
}

bool Render(const QDir &folder, const QSize &screen)
{
    RandomSource random;
    QuietPlatform platform;
    GameWindows windows(random, platform);
    MainWindow &main = windows.main;
    ShowAt(main, screen);

    bool ok = true;
    windows.player.ShowCentred();
    windows.player.Stage()->findChild<QLineEdit *>(u"nameEntry"_s)->setText(u"Ирина"_s);
    ok = Save(windows.player, folder, u"newname"_s) && ok;
    Press(windows.player, u"okButton"_s);

    windows.about.ShowCentred();
    ok = Save(windows.about, folder, u"about"_s) && ok;
    windows.about.hide();
    windows.help.ShowCentred();
    ok = Save(windows.help, folder, u"help"_s) && ok;
    windows.help.hide();

    Press(main, u"newGameButton"_s);
    for (int k = 0; k < 11 && windows.game.isRunning(); ++k)
        Press(main, u"answer"_s + QChar(u'A' + windows.game.rightPosition() - 1));
    Press(main, u"fiftyFiftyButton"_s);
    main.Stage()->findChild<StagePanel *>(u"menuPanel"_s)->SetLeft(545); // the menu slid in, as under the pointer
    QApplication::processEvents();
    ok = Save(main, folder, u"main"_s) && ok;

    Press(main, u"phoneButton"_s);
    ok = Save(windows.phone, folder, u"phone"_s) && ok;
    windows.phone.hide();
    Press(main, u"audienceButton"_s);
    ok = Save(windows.audience, folder, u"audience"_s) && ok;
    windows.audience.hide();

    Press(main, u"newGameButton"_s); // take the money: the Top 5 comes up
    ok = Save(windows.topFive, folder, u"top5"_s) && ok;
    windows.topFive.hide();
    main.hide();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: kvizarion-screenshots FOLDER BASE.QA [WIDTHxHEIGHT...]\n";
        return 2;
    }
    QStringList sizes = args.mid(2);
    if (sizes.isEmpty())
        sizes = {u"800x600"_s, u"1024x768"_s, u"1366x768"_s, u"1920x1080"_s, u"3840x2160"_s};

    // A working folder of its own with the base to show.
    QTemporaryDir work;
    if (!work.isValid() || !QDir(work.path()).mkpath(u"QA"_s) ||
        !QFile::copy(args[1], work.filePath(u"QA/Base.QA"_s))) {
        QTextStream(stderr) << "cannot prepare a working folder with " << args[1] << '\n';
        return 1;
    }
    QFile::setPermissions(work.filePath(u"QA/Base.QA"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!WriteLongestBase(work.filePath(u"QA/Longest.QA"_s))) {
        QTextStream(stderr) << "cannot write the base of the longest texts\n";
        return 1;
    }
    const QString output = QDir(args[0]).absolutePath();
    QDir::setCurrent(work.path());

    bool ok = true;
    for (const QString &size : sizes) {
        const QStringList parts = size.split(u'x');
        const QSize screen(parts.value(0).toInt(), parts.value(1).toInt());
        if (parts.size() != 2 || screen.isEmpty()) {
            QTextStream(stderr) << "not a size: " << size << '\n';
            return 2;
        }
        const QDir folder(QDir(output).filePath(size));
        if (!QDir().mkpath(folder.path())) {
            QTextStream(stderr) << "cannot create " << folder.path() << '\n';
            return 1;
        }
        ok = Render(folder, screen) && ok;
        ok = RenderLongest(folder, screen) && ok;
    }
    return ok ? 0 : 1;
}
