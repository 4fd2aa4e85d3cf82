// SPDX-License-Identifier: GPL-3.0-or-later
// Program start: the command line, the working folder, the six windows in their
// order, the loop.
#include "game_windows.h"
#include "platform_services.h"
#include "random_source.h"
#include "session_end.h"
#include "shipped_bases.h"
#include "version.h"
#include "working_folder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct Options
{
    bool InWindow = false;
};

// --help and --version are answered without a display: the command line is read
// before the application (and its connection to the display) exists.
bool ReadCommandLine(int argc, char *argv[], Options &options, int &exitCode)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"kvizarion"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(KVIZARION_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Квизарион — телевизионная викторина для одного игрока: пятнадцать вопросов от 100 до 1 000 000 рублей."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption window(u"window"_s,
                                    u"Start in a resizable window instead of full screen (F11 switches)."_s);
    parser.addOption(window);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "kvizarion: %s\nTry 'kvizarion --help'.\n", qPrintable(parser.errorText()));
        exitCode = 2;
        return false;
    }
    if (parser.isSet(u"help"_s)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        exitCode = 0;
        return false;
    }
    if (parser.isSet(u"version"_s)) {
        std::printf("kvizarion %s\n", KVIZARION_VERSION);
        exitCode = 0;
        return false;
    }
    options.InWindow = parser.isSet(window);
    return true;
}

} // namespace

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
    QApplication::setDesktopFileName(u"io.github.kvizarion.Kvizarion"_s);
    QApplication::setWindowIcon(QIcon(u":/icons/kvizarion.png"_s));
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
    return app.exec();
}
