// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the command line, the working folder, the six windows in their
// order, the loop.
#include "command_line.h"
#include "game_windows.h"
#include "platform_services.h"
#include "random_source.h"
#include "session_end.h"
#include "shipped_bases.h"
#include "version.h"
#include "working_folder.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    Options options;
    int exitCode = 0;
    if (!ReadCommandLine(argc, argv, options, exitCode))
        return exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Kvizarion"_s);
    QApplication::setApplicationVersion(QStringLiteral(KVIZARION_VERSION));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral(KVIZARION_APP_ID));
    // A steady text cursor: a blinking one wakes the game twice a second while
    // the name dialog waits.
    QApplication::setCursorFlashTime(0);

    // Qt's own texts (the name entry's context menu, message box buttons) in Russian.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    QString error;
    // The bases the system ships, then the game's own copy of its base.
    const QStringList shipped = ShippedBases::SystemFolders() << u":/bases"_s;
    if (!WorkingFolder::Prepare(WorkingFolder::DefaultPath(), shipped, error)) {
        QMessageBox::critical(nullptr, QString(), error);
        return 1;
    }

    RandomSource random;
    PlatformServices platform;
    GameWindows windows(random, platform);
    // Logout, shutdown, a closed terminal or a lost display record a game
    // under way as closing the window does.
    const SessionEnd sessionEnd([&windows] { windows.main.close(); QCoreApplication::exit(0); },
                                [&windows] { windows.game.closeWithoutWindows(); });
    windows.start(options.InWindow);
    // The icon is for the task bar and the window list, not for the first
    // frame; read as PNG by name, it needs none of Qt's image plugins.
    windows.player.AfterNextFrame([] {
        QApplication::setWindowIcon(QPixmap::fromImage(QImageReader(u":/icons/kvizarion.png"_s, "png").read()));
    });
    windows.startSound(options.Mute);
    return app.exec();
}
