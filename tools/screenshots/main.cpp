// kvizarion-screenshots: renders every window of the game in its start state to
// PNG files, for review without a display.
#include "game_windows.h"
#include "platform_services.h"
#include "random_source.h"

#include <QApplication>
#include <QDir>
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

bool Save(TForm &form, const QDir &folder, const QString &name)
{
    // The stage at its design size, as the player sees it at scale 1.
    const QString path = folder.filePath(name + u".png"_s);
    const bool ok = form.Stage()->grab().save(path);
    QTextStream(ok ? stdout : stderr) << (ok ? u"wrote "_s : u"cannot write "_s) << path << '\n';
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshots"_s);
    if (!QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }

    GameState state;
    RandomSource random;
    QuietPlatform platform;
    GameWindows windows(state, random, platform);
    TFormMain &formMain = windows.Main;
    TFormAbout &formAbout = windows.About;
    TFormPromptTelephone &formPromptTelephone = windows.PromptTelephone;
    TFormNewNameGamer &formNewNameGamer = windows.NewNameGamer;
    TFormPromptMan &formPromptMan = windows.PromptMan;
    TFormTop5 &formTop5 = windows.Top5;

    bool ok = Save(formMain, folder, u"main"_s);
    ok = Save(formAbout, folder, u"about"_s) && ok;
    // The about box's later pages, scrolled by its own handlers.
    for (int page = 2; page <= 5; ++page) {
        formAbout.TimerIntervalTimer();
        for (int tick = 0; tick < 125; ++tick)
            formAbout.TimerAnimateTimer();
        ok = Save(formAbout, folder, u"about-page%1"_s.arg(page)) && ok;
    }
    ok = Save(formPromptTelephone, folder, u"phone"_s) && ok;
    ok = Save(formNewNameGamer, folder, u"newname"_s) && ok;
    ok = Save(formPromptMan, folder, u"audience"_s) && ok;
    ok = Save(formTop5, folder, u"top5"_s) && ok;
    return ok ? 0 : 1;
}
