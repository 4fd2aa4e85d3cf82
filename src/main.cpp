// Program start: the working folder, the six windows in their order, the loop.
#include "game_windows.h"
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

    GameWindows windows(state, random, platform);
    windows.Main.Start();
    // The player-name dialog comes up over the main window and keeps it
    // disabled until the player confirms; the about box is the splash above it.
    windows.NewNameGamer.ShowCentred();
    windows.About.ShowCentred();
    return app.exec();
}
