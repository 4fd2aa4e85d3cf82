// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct OptionText
{
    const char16_t *Names;     // comma-separated; one letter is a short name
    const char16_t *ValueName; // null for an option without a value
    const char16_t *Text;
};

const OptionText GameOptions[] = {
    {u"h,help", nullptr, u"показать эту справку и выйти"},
    {u"help-all", nullptr, u"показать справку вместе со стандартными параметрами Qt и выйти"},
    {u"v,version", nullptr, u"показать версию и выйти"},
    {u"window", nullptr, u"начать в окне, а не во весь экран (F11 переключает)"},
    {u"mute", nullptr, u"начать без звука (M включает)"},
};

// The options the application itself takes from the command line: the
// platform's and the widgets'. Written with one dash, as Qt documents them;
// two dashes work too.
const OptionText QtOptions[] = {
    {u"platform", u"ИМЯ", u"платформа окон: xcb (X11), wayland, offscreen (без экрана)"},
    {u"platformpluginpath", u"ПУТЬ", u"папка модулей платформ"},
    {u"platformtheme", u"ИМЯ", u"тема платформы"},
    {u"plugin", u"ИМЯ", u"дополнительный модуль ввода"},
    {u"display", u"ДИСПЛЕЙ", u"X-сервер, например :0 (X11)"},
    {u"name", u"ИМЯ", u"имя экземпляра в классе окна (X11)"},
    {u"visual", u"НОМЕР", u"визуал X-сервера (X11)"},
    {u"nograb", nullptr, u"не захватывать мышь и клавиатуру (X11, для отладки)"},
    {u"dograb", nullptr, u"захватывать их и под отладчиком (X11)"},
    {u"sync", nullptr, u"синхронный обмен с X-сервером (X11, для отладки)"},
    {u"geometry", u"ГЕОМЕТРИЯ", u"размер и место главного окна, например 800x600+0+0"},
    {u"qwindowgeometry", u"ГЕОМЕТРИЯ", u"то же, что -geometry"},
    {u"qwindowicon", u"ФАЙЛ", u"значок окон"},
    {u"qwindowtitle", u"ЗАГОЛОВОК", u"заголовок главного окна"},
    {u"reverse", nullptr, u"расположение справа налево"},
    {u"session", u"ИМЯ", u"восстановить сеанс"},
    {u"style", u"СТИЛЬ", u"стиль виджетов, например Fusion"},
    {u"stylesheet", u"ФАЙЛ", u"таблица стилей виджетов"},
    {u"widgetcount", nullptr, u"при выходе сообщить, сколько виджетов осталось"},
    {u"qmljsdebugger", u"ПАРАМЕТРЫ", u"отладчик QML"},
};

QString Spelling(const OptionText &option, const QString &dashLong)
{
    QStringList names;
    for (const QString &name : QString::fromUtf16(option.Names).split(u',')) {
        names.append((name.size() == 1 ? u"-"_s : dashLong) + name);
    }
    QString shown = names.join(u", "_s);
    if (option.ValueName)
        shown += u' ' + QString::fromUtf16(option.ValueName);
    return shown;
}

void AppendTable(QString &help, const auto &table, const QString &dashLong)
{
    qsizetype width = 0;
    for (const OptionText &option : table)
        width = std::max(width, Spelling(option, dashLong).size());
    for (const OptionText &option : table)
        help += u"  "_s + Spelling(option, dashLong).leftJustified(width + 2) + QString::fromUtf16(option.Text) + u'\n';
}

QString HelpText(bool withQt)
{
    QString help = u"Использование: kvizarion [параметры]\n"
                   "Квизарион — телевикторина для одного игрока: пятнадцать вопросов от 100 до 1 000 000 рублей.\n"
                   "\nПараметры:\n"_s;
    AppendTable(help, GameOptions, u"--"_s);
    if (withQt) {
        help += u"\nСтандартные параметры Qt:\n"_s;
        AppendTable(help, QtOptions, u"-"_s);
    }
    help += u"\nВ игре справка открывается клавишей F1.\n"_s;
    return help;
}

void AddOptions(QCommandLineParser &parser, const auto &table, bool hidden)
{
    for (const OptionText &option : table) {
        QCommandLineOption added(QString::fromUtf16(option.Names).split(u','), QString::fromUtf16(option.Text));
        if (option.ValueName)
            added.setValueName(QString::fromUtf16(option.ValueName));
        if (hidden)
            added.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(added);
    }
}

// Qt's parser explains a mistake in English; the game says it in Russian.
QString ErrorText(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return u"неизвестный параметр «"_s + unknown.first() + u"»"_s;
    const QRegularExpressionMatch quoted = QRegularExpression(u"'([^']*)'"_s).match(parser.errorText());
    const QString name = quoted.hasMatch() ? u" «"_s + quoted.captured(1) + u"»"_s : QString();
    if (parser.errorText().startsWith(u"Missing"_s))
        return u"параметру"_s + name + u" нужно значение"_s;
    return u"параметр"_s + name + u" не принимает значения"_s;
}

void Print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

} // namespace

bool ReadCommandLine(int argc, char *argv[], Options &options, int &exitCode)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // "-platform" is one option, as Qt writes it, not the letters p, l, a...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser, GameOptions, false);
    AddOptions(parser, QtOptions, true);
    if (!parser.parse(QCoreApplication::arguments())) {
        Print(stderr, u"kvizarion: "_s + ErrorText(parser) + u"\nСправка: kvizarion --help\n"_s);
        exitCode = 2;
        return false;
    }
    exitCode = 0;
    if (parser.isSet(u"help"_s) || parser.isSet(u"help-all"_s)) {
        Print(stdout, HelpText(parser.isSet(u"help-all"_s)));
        return false;
    }
    if (parser.isSet(u"version"_s)) {
        Print(stdout, u"kvizarion "_s + QStringLiteral(KVIZARION_VERSION) + u'\n');
        return false;
    }
    options.InWindow = parser.isSet(u"window"_s);
    options.Mute = parser.isSet(u"mute"_s);
    return true;
}
