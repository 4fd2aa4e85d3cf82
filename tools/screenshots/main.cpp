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
// top5.png, about.png.
#include "Label.h"
#include "Panel.h"
#include "game_windows.h"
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

int RightPosition(const GameState &state)
{
    for (int p = 1; p <= 4; ++p) {
        if (state.AnswerOrder[p] == 1)
            return p;
    }
    return 1;
}

bool Render(const QDir &folder, const QSize &screen)
{
    GameState state;
    RandomSource random;
    QuietPlatform platform;
    GameWindows windows(state, random, platform);
    TFormMain &main = windows.Main;
    // The main window at the screen's size: its stage scales as on that screen,
    // and the dialogs with it.
    main.SetStartInWindow(true);
    main.Start();
    main.resize(screen);
    QApplication::processEvents();

    bool ok = true;
    windows.NewNameGamer.ShowCentred();
    windows.NewNameGamer.EditNewNameGamer->setText(u"Ирина"_s);
    ok = Save(windows.NewNameGamer, folder, u"newname"_s) && ok;
    windows.NewNameGamer.LabelBtnOk->Trigger();

    windows.About.ShowCentred();
    ok = Save(windows.About, folder, u"about"_s) && ok;
    windows.About.hide();

    main.LabelBtnNewGame->Trigger();
    for (int k = 0; k < 11 && state.GameRunning; ++k)
        main.LabelClk[RightPosition(state)]->Trigger();
    main.LabelPrompt50->Trigger();
    main.PanelMenu->SetLeft(545); // the menu slid in, as when the pointer is over it
    QApplication::processEvents();
    ok = Save(main, folder, u"main"_s) && ok;

    main.LabelPromptTel->Trigger();
    ok = Save(windows.PromptTelephone, folder, u"phone"_s) && ok;
    windows.PromptTelephone.hide();
    main.LabelPromptMan->Trigger();
    ok = Save(windows.PromptMan, folder, u"audience"_s) && ok;
    windows.PromptMan.hide();

    main.LabelBtnNewGame->Trigger(); // take the money: the Top 5 comes up
    ok = Save(windows.Top5, folder, u"top5"_s) && ok;
    windows.Top5.hide();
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
    }
    return ok ? 0 : 1;
}
