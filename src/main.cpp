// Program start: the working folder, the six windows in their order, the loop.
#include "About_.h"
#include "Kvizarion_.h"
#include "NewGame_.h"
#include "Prompt_Man_.h"
#include "Prompt_telephone_.h"
#include "Top5_.h"
#include "platform_services.h"
#include "random_source.h"
#include "working_folder.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Kvizarion"_s);
    QApplication::setApplicationDisplayName(QString());

    QString error;
    if (!WorkingFolder::Prepare(WorkingFolder::DefaultPath(), u":/bases/Base.QA"_s, error)) {
        QMessageBox::critical(nullptr, QString(), error);
        return 1;
    }

    GameState state;
    RandomSource random;
    PlatformServices platform;

    TFormMain formMain(state, random, platform);
    TFormAbout formAbout(platform, &formMain);
    TFormPromptTelephone formPromptTelephone(formMain, random, platform, &formMain);
    TFormNewNameGamer formNewNameGamer(formMain, platform, QString(), &formMain);
    TFormPromptMan formPromptMan(formMain, random, platform, &formMain);
    TFormTop5 formTop5(formMain, formMain.Leaders(), platform, &formMain);
    formMain.SetWindows({&formAbout, &formPromptTelephone, &formNewNameGamer, &formPromptMan, &formTop5});

    formMain.Start();
    // The player-name dialog comes up over the main window and keeps it
    // disabled until the player confirms; the about box is the splash above it.
    formNewNameGamer.ShowCentred();
    formAbout.ShowCentred();
    return app.exec();
}
