// SPDX-License-Identifier: GPL-3.0-or-later
// kvizarion-qa: builds a question base from its readable source, dumps a base
// back to source, checks a base with the game's own loader, and converts
// between a base and a spreadsheet (CSV).
#include "base_check.h"
#include "base_csv.h"
#include "base_source.h"
#include "game_clock.h"
#include "leader_table.h"
#include "prize_ladder.h"
#include "question_base.h"
#include "version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Returns one stream on standard output that every command shares. It is created on first use, and
// main flushes it before returning, so text written here is only sure to reach the terminal after
// that flush.
QTextStream &Out()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream &Err()
{
    static QTextStream err(stderr);
    return err;
}

// Exit statuses shared by all commands: 0 success; 1 problems in the content, or warnings under
// --strict; 2 an input that cannot be read, an output that cannot be written, or a usage error
// (Usage returns this one too).
constexpr int ExitOk = 0;
constexpr int ExitProblems = 1;
constexpr int ExitUnreadable = 2;

// Put in front of the arguments given to each QCommandLineParser::parse call, because the parser
// takes the first element as the program name and skips it.
const QString ProgramName = u"kvizarion-qa"_s;

// Registered by both Dispatch and Run, so "-h" and "--help" work before a command name and after
// it.
const QCommandLineOption HelpOption({u"h"_s, u"help"_s}, u"Print the details of the command."_s);
const QCommandLineOption VersionOption(u"version"_s, u"Print the version."_s);
const QCommandLineOption StrictOption(u"strict"_s, u"Warnings are errors."_s);
const QCommandLineOption HintsOption(u"hints"_s, u"Also list the hints for authors."_s);

// -o: where a command writes, named for the help text.
QCommandLineOption OutputOption(const QString &what)
{
    // Giving a value name makes this an option that takes a value. Synopsis, Needs and Run tell it
    // apart from the flags only by that non-empty valueName.
    return QCommandLineOption(u"o"_s, u"The output."_s, what);
}

// What a command was given: its one argument, the value of -o and --strict
// where it takes them, and the program's own arguments for an application
// object of its own.
struct Invocation
{
    QString Input;
    QString Output;
    bool Strict = false;
    bool Hints = false;
    // Held as a reference because QCoreApplication and QGuiApplication take int& and need argc and
    // argv to stay valid while they live. Here they are main's own variables, which outlive every
    // command.
    int &Argc;
    char **Argv;
};

// "FILE" or "FILE:LINE", the way compilers name a place.
QString Place(const QString &file, int line)
{
    // Example: ("base.txt", 12) gives "base.txt:12", and ("base.txt", 0) gives "base.txt". The
    // file name goes through Printable, like the texts of a base.
    return line > 0 ? u"%1:%2"_s.arg(Printable(file)).arg(line) : Printable(file);
}

// Fonts for the label check need a GUI application; no display is needed.
std::unique_ptr<QGuiApplication> FontApplication(const Invocation &run)
{
    // The platform plugin is chosen when the QGuiApplication is constructed, so this must run
    // first. A platform the user has already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application lives only as long as the caller holds this pointer, so the caller keeps it
    // until ReviewBase has measured the labels.
    return std::make_unique<QGuiApplication>(run.Argc, run.Argv);
}

// The content problems (errors) and warnings of a base, as check finds them.
struct Review
{
    QList<BaseProblem> Problems;
    QList<BaseProblem> Warnings;
};

Review ReviewBase(const QuestionBase &base)
{
    // The content problems come first, then the label-fit ones. A stable sort by Line merges the
    // two into file order and keeps the relative order of problems on the same line. Warnings are
    // left in the order CheckBaseWarnings gives.
    Review review{CheckBaseContent(base) + CheckLabelFit(base), CheckBaseWarnings(base)};
    const auto byLine = [](const BaseProblem &a, const BaseProblem &b) { return a.Line < b.Line; };
    std::stable_sort(review.Problems.begin(), review.Problems.end(), byLine);
    return review;
}

int Build(const Invocation &run)
{
    // Reads the source, runs the checks of check on the built base, reports everything against
    // source files and lines, and writes the base only when nothing blocks it.
    const QString &source = run.Input;
    const QString &output = run.Output;
    QuestionBase base;
    QList<SourceDiagnostic> errors;
    QList<SourceDiagnostic> hints;
    SourcePlaces places;
    // Prints each error, then the count and that the output was not written, and returns 1. It is
    // used both for source errors and for check problems.
    const auto notWritten = [&](const QList<SourceDiagnostic> &found) {
        for (const SourceDiagnostic &e : found)
            Err() << e.ToString() << '\n';
        Err() << "kvizarion-qa: " << found.size() << " error(s); " << output << " not written\n";
        return ExitProblems;
    };
    // A source that cannot be read stops here, before any GUI application is made or any check
    // runs. Hints and places are only used after this succeeds.
    if (!ReadBaseSource(source, base, errors, &hints, &places))
        return notWritten(errors);

    // What check would find in the built base, named by where the source says
    // it: a question by its block, the rest by the folder.
    const auto app = FontApplication(run);
    // Maps a check finding back to the source: a question by the file and first line of its block,
    // anything else by the folder.
    const auto sourceOf = [&](const BaseProblem &p) -> SourceDiagnostic {
        if (p.Index > 0 && p.Index <= places[p.Level].size()) {
            const SourcePlace &at = places[p.Level].at(p.Index - 1);
            return {at.File, at.Line, p.Message};
        }
        return {source, 0, p.Message};
    };
    // Every problem check would report becomes an error of the build, so a built base never fails
    // check.
    const Review review = ReviewBase(base);
    for (const BaseProblem &p : review.Problems)
        errors.append(sourceOf(p));
    if (!errors.isEmpty())
        return notWritten(errors);

    QList<SourceDiagnostic> warnings;
    for (const BaseProblem &w : review.Warnings)
        warnings.append(sourceOf(w));
    // Source hints are appended after the check warnings. They are reported the same way and count
    // toward --strict.
    warnings += hints;
    for (const SourceDiagnostic &w : warnings)
        Err() << Place(w.File, w.Line) << ": warning: " << w.Message << '\n';
    // With --strict, any warning or hint blocks writing and gives status 1, not 2.
    if (run.Strict && !warnings.isEmpty()) {
        Err() << "kvizarion-qa: " << warnings.size() << " warning(s) with --strict; " << output << " not written\n";
        return ExitProblems;
    }
    // The title and leader lines come from the source, so the written file keeps the leader table
    // written in base.txt.
    const FileResult written = RewriteQuestionBase(output, base.TitleLine, base.LeaderLine, base);
    if (!written) {
        Err() << "kvizarion-qa: " << written.Reason << '\n';
        return ExitUnreadable;
    }
    Out() << output << ": " << base.TotalQuestions() << " questions\n";
    return ExitOk;
}

// Reads a base as the game does; says why on standard error when it cannot.
bool LoadBase(const QString &input, QuestionBase &base)
{
    const FileResult loaded = LoadQuestionBase(input, base);
    if (!loaded)
        Err() << Place(input, loaded.Line) << ": " << loaded.Reason << '\n';
    return bool(loaded);
}

// The input is a base file and the output (-o) is the source folder.
int Dump(const Invocation &run)
{
    const QString &folder = run.Output;
    QuestionBase base;
    if (!LoadBase(run.Input, base))
        return ExitUnreadable;
    // WriteBaseSource refuses a folder that exists and is not empty, so a dump never mixes with
    // older source files.
    if (const FileResult written = WriteBaseSource(folder, base); !written) {
        Err() << "kvizarion-qa: " << written.Reason << '\n';
        return ExitUnreadable;
    }
    Out() << folder << ": " << base.TotalQuestions() << " questions\n";
    return ExitOk;
}

// Parses the whole CSV before writing anything, so one bad row leaves the folder untouched.
int Import(const Invocation &run)
{
    const QString &input = run.Input;
    const QString &folder = run.Output;
    QByteArray bytes;
    if (const FileResult read = ReadCsvFile(input, bytes); !read) {
        Err() << "kvizarion-qa: " << read.Reason << '\n';
        return ExitUnreadable;
    }
    QuestionBase base;
    QList<SourceDiagnostic> errors;
    // The base title is taken from the CSV file's name through CsvTitle. Errors are reported
    // against the CSV input.
    if (!ParseBaseCsv(bytes, input, CsvTitle(input), base, errors)) {
        for (const SourceDiagnostic &e : errors)
            Err() << e.ToString() << '\n';
        Err() << "kvizarion-qa: errors in " << input << "; " << folder << " not written\n";
        return ExitProblems;
    }
    if (const FileResult written = WriteBaseSource(folder, base); !written) {
        Err() << "kvizarion-qa: " << written.Reason << '\n';
        return ExitUnreadable;
    }
    Out() << folder << ": " << base.TotalQuestions() << " questions, " << base.TopicCount << " topics, "
          << base.AuthorCount << " authors\n";
    return ExitOk;
}

// A base that cannot be loaded and a CSV that cannot be written both give status 2. Export itself
// has no content errors to report.
int Export(const Invocation &run)
{
    const QString &output = run.Output;
    QuestionBase base;
    if (!LoadBase(run.Input, base))
        return ExitUnreadable;
    if (const FileResult written = WriteBaseCsv(output, base); !written) {
        Err() << "kvizarion-qa: " << written.Reason << '\n';
        return ExitUnreadable;
    }
    Out() << output << ": " << base.TotalQuestions() << " questions\n";
    return ExitOk;
}

// Prints the header of check: title, counts per level, name lists, the five leader-table rows and
// the games played.
void PrintSummary(const QString &file, const QuestionBase &base)
{
    // Texts of the base are shown with their control characters escaped: a
    // base must not be able to drive the terminal.
    const auto names = [](const QStringList &list) {
        QStringList shown;
        // Element 0 of a name list is skipped, because topic and author numbers start at 1 (index
        // 1 names element 1).
        for (const QString &name : list.mid(1))
            shown << Printable(name);
        return shown.join(u", "_s);
    };
    Out() << Printable(file) << "\n";
    Out() << "  title: " << Printable(base.Title()) << "\n";
    Out() << "  questions: " << base.TotalQuestions() << " (by level:";
    // LevelQuestionCount is read from 1 to LevelCount. Its element 0 is not shown.
    for (int level = 1; level <= LevelCount; ++level)
        Out() << ' ' << base.LevelQuestionCount[level];
    Out() << ")\n";
    Out() << "  authors (" << base.AuthorCount << "): " << names(base.AuthorNames) << "\n";
    Out() << "  topics (" << base.TopicCount << "): " << names(base.TopicNames) << "\n";
    // The leader line is parsed again here for display only. Its entries are read from 1 to 5.
    const LeaderTable table = ParseLeaderLine(base.LeaderLine).Table;
    Out() << "  leader table:\n";
    for (int row = 1; row <= 5; ++row) {
        const BestTable &e = table.Entries[row];
        // An empty name shows as a dash. The stored score is shown as the prize amount PrizeLadder
        // gives for it, and the time is shown through GameClock::Format.
        Out() << "    " << row << ". " << (e.Name.isEmpty() ? u"—"_s : Printable(e.Name)) << "  "
              << PrizeLadder::AmountForScore(e.Score) << "  " << GameClock::Format(e.Time) << "\n";
    }
    Out() << "  games played: " << table.GamesPlayed << "\n";
}

// Loads the file directly instead of through LoadBase, so that the message says "cannot be read"
// and the reason is passed through Printable.
int Check(const Invocation &run)
{
    const QString &file = run.Input;
    QuestionBase base;
    const FileResult loaded = LoadQuestionBase(file, base);
    if (!loaded) {
        Err() << Place(file, loaded.Line) << ": cannot be read: " << Printable(loaded.Reason) << '\n';
        return ExitUnreadable;
    }
    PrintSummary(file, base);

    // The GUI application is made only after the base has loaded, because only the label check
    // needs it.
    const auto app = FontApplication(run);
    const Review review = ReviewBase(base);
    const auto list = [&](const QList<BaseProblem> &items, const QString &prefix) {
        // Lists at most ListedProblemsLimit items, then a count of the rest. For example, 130
        // problems with a limit of 100 print 100 lines and then "... and 30 more".
        for (qsizetype i = 0; i < std::min(items.size(), ListedProblemsLimit); ++i)
            Out() << Place(file, items[i].Line) << ": " << prefix
                  << Printable(items[i].Message) << "\n";
        if (items.size() > ListedProblemsLimit)
            Out() << "  ... and " << items.size() - ListedProblemsLimit << " more\n";
    };
    if (review.Problems.isEmpty()) {
        Out() << "  no problems\n";
    } else {
        Out() << "  " << review.Problems.size() << " problem(s):\n";
        list(review.Problems, QString());
    }
    if (!review.Warnings.isEmpty()) {
        Out() << "  " << review.Warnings.size() << " warning(s):\n";
        list(review.Warnings, u"warning: "_s);
    }
    // Hints are listed only with --hints and are never taken into the exit status.
    if (run.Hints) {
        const QList<BaseProblem> hints = CheckQuestionWarnings(base);
        Out() << "  " << hints.size() << " hint(s)" << (hints.isEmpty() ? "\n" : ":\n");
        list(hints, u"hint: "_s);
    }
    // Problems give status 1 with or without --strict.
    if (!review.Problems.isEmpty())
        return ExitProblems;
    return run.Strict && !review.Warnings.isEmpty() ? ExitProblems : ExitOk;
}

// The commands: each row feeds both the dispatch and the help texts. The one
// argument comes first; an option with a value (-o) must be given, once; a
// flag may be.
struct Command
{
    // Name is matched exactly against the first argument in Dispatch.
    QString Name;
    QString Argument;
    QList<QCommandLineOption> Options;
    QString Summary; // its line in the list of commands
    QString Details; // its --help after the usage line
    // Called after the arguments have been checked: Input is the one argument, and Output is the
    // -o value or empty when the command has no -o.
    int (*Run)(const Invocation &);
    // Runs without a QCoreApplication: build and check make their own
    // QGuiApplication (for the fonts of the label check) once the base is read.
    bool OwnApplication = false;
};

// The order of the rows is the order of the commands in the main help. Rows that do not set
// OwnApplication get a QCoreApplication from Run.
const Command Commands[] = {
    {u"build"_s, u"SOURCE_DIR"_s, {OutputOption(u"FILE.QA"_s), StrictOption},
     u"compile a base from its readable source"_s,
     uR"(Compiles the source folder SOURCE_DIR (base.txt and questions/*.txt, UTF-8) into
a question base file. Every error names its file and line. The output file is
replaced only when the whole base has been written.
The built base gets the checks of "kvizarion-qa check": what check calls a
problem is an error here, and what it warns of (a level with fewer than 10
questions) is a warning.
It also gives hints, as warnings: questions that give their answer away (a word
sharing its stem with the right answer, or the right answer standing in another
question), answers that differ only in case, ё or punctuation, a right answer of
a kind of its own. A comment "# ok: why" in a question's block says its hints
are known and fine.
--strict: warnings are errors (nothing is written).
Exit status: 0 built, 1 errors in the source (or warnings with --strict), 2 the
output cannot be written.
)"_s, Build, true},
    {u"dump"_s, u"FILE.QA"_s, {OutputOption(u"SOURCE_DIR"_s)}, u"write a base back as readable source"_s,
     uR"(Writes a question base as readable source into SOURCE_DIR, which must be missing
or empty: base.txt and questions/level-NN.txt. Building the result gives the same
bytes as FILE.QA when the file is in the form the game writes.
Exit status: 0 written, 2 the base cannot be read or the folder cannot be written.
)"_s, Dump},
    {u"check"_s, u"FILE.QA"_s, {StrictOption, HintsOption}, u"read a base as the game does and report problems"_s,
     uR"(Reads FILE.QA with the game's loader and prints a summary (title, questions per
level, authors, topics, leader table, games played) and every problem: a level
without questions, the same question twice, two equal answers in one question,
a text too long for its label, a topic or author number beyond its list, an
empty text, a leader-table number that is not a number. A run of empty
questions is reported once. Then the warnings: a level with fewer than 10
questions. "kvizarion-qa build" finds the same, as errors and warnings.
--strict: warnings count as problems.
--hints: also list the hints for authors that build gives (a question word that
shares its stem with the right answer, answers that differ only in case, ё or
punctuation, ...). A base file cannot say which of them its authors accepted,
so they never change the exit status.
At most 100 of each are listed.
Exit status: 0 no problem, 1 problems found (or warnings with --strict), 2 the
file cannot be read.
)"_s, Check, true},
    {u"import"_s, u"FILE.csv"_s, {OutputOption(u"SOURCE_DIR"_s)}, u"write a spreadsheet (CSV) as readable source"_s,
     uR"(Reads a spreadsheet saved as CSV and writes it as readable source into
SOURCE_DIR, which must be missing or empty: base.txt and questions/level-NN.txt,
ready for "kvizarion-qa build". The CSV is UTF-8 (with or without a byte order
mark), separated by commas or semicolons, as its first row shows; a cell in
double quotes may hold the separator and doubled quotes ("").
The first row names the columns, in any order and any case:
  level (уровень), topic (тема), question (вопрос), right answer (верный ответ),
  wrong answer 1..3 (неверный 1..3), author (автор, may be left out)
Every further row is one question; empty rows are skipped. The base's title is
the CSV file's name without its extension. Authors and topics are listed in the
order they first appear. An empty topic or author cell, or no author column,
means none: the game shows «Разное» or «Неизвестный». A text that starts with
an apostrophe followed by = + - @ or a tab loses the apostrophe (export adds it).
Every problem is reported with the line where its row starts: a missing,
unknown or repeated column, a row with more or fewer cells than the header, a
level that is not 1 to 15, an empty question or answer, a line break in a text,
a character a base cannot store (Windows-1251), a quote that is never closed,
a line that is not UTF-8. Nothing is written when there is any; the listing
stops after 1000 errors.
Exit status: 0 written, 1 errors in the CSV, 2 the CSV cannot be read or the
folder cannot be written.
)"_s, Import},
    {u"export"_s, u"FILE.QA"_s, {OutputOption(u"FILE.csv"_s)},
     u"write the questions of a base as a spreadsheet (CSV)"_s,
     uR"(Writes the questions of a base as a CSV file for spreadsheet programs, one row
per question in file order: UTF-8 with a byte order mark, comma-separated,
under the header
  level,topic,question,right answer,wrong answer 1,wrong answer 2,wrong answer 3,author
A topic or author number of 0 or beyond its list gives an empty cell. A text
that starts with = + - @ or a tab gets an apostrophe in front, so that no
spreadsheet program takes it for a formula. FILE.csv is replaced only once it
is complete. "kvizarion-qa import" reads the file back to the same questions,
levels, topics and authors (a text holding a line break it refuses). The title
is not part of a CSV (import takes it from the file's name), nor are the leader
table and the games played: a base built from the CSV starts with an empty
leader table.
Exit status: 0 written, 2 the base cannot be read or the file cannot be written.
)"_s, Export},
};

// "build SOURCE_DIR -o FILE.QA [--strict]"
QString Synopsis(const Command &command)
{
    // Builds the synopsis from the option names: a one-letter name gets one dash, a longer one
    // two. An option with a value is shown as "-o FILE.QA", a flag in brackets. For example:
    // "build SOURCE_DIR -o FILE.QA [--strict]".
    QString synopsis = command.Name + u' ' + command.Argument;
    for (const QCommandLineOption &option : command.Options) {
        const QString &name = option.names().constFirst();
        const QString dashed = (name.size() == 1 ? u"-"_s : u"--"_s) + name;
        if (option.valueName().isEmpty())
            synopsis += u" ["_s + dashed + u']';
        else
            synopsis += u' ' + dashed + u' ' + option.valueName();
    }
    return synopsis;
}

QString MainHelp()
{
    // Descriptions start in this column; a longer synopsis gets a line of its own.
    constexpr qsizetype DescriptionColumn = 32;
    QString help = u"Usage: kvizarion-qa COMMAND [ARGS]\n\nCommands:\n"_s;
    for (const Command &command : Commands) {
        const QString line = u"  "_s + Synopsis(command);
        help += line.size() < DescriptionColumn ? line.leftJustified(DescriptionColumn)
                                                : line + u'\n' + QString(DescriptionColumn, u' ');
        help += command.Summary + u'\n';
    }
    help += u"\nRun \"kvizarion-qa COMMAND --help\" for the details of a command.\n"_s;
    return help;
}

QString CommandHelp(const Command &command)
{
    return u"Usage: kvizarion-qa "_s + Synopsis(command) + u"\n\n"_s + command.Details;
}

// "build needs SOURCE_DIR and -o FILE.QA", "check needs exactly one FILE.QA"
QString Needs(const Command &command)
{
    // The first option with a value makes the message name it, as in "build needs SOURCE_DIR and
    // -o FILE.QA". A command without one, such as check, gets "check needs exactly one FILE.QA".
    for (const QCommandLineOption &option : command.Options) {
        if (!option.valueName().isEmpty())
            return u"%1 needs %2 and -%3 %4"_s.arg(command.Name, command.Argument, option.names().constFirst(),
                                                    option.valueName());
    }
    return u"%1 needs exactly one %2"_s.arg(command.Name, command.Argument);
}

// Usage errors share status 2 with unreadable input. The help text follows the message on standard
// error.
int Usage(const QString &help, const QString &message)
{
    Err() << "kvizarion-qa: " << message << "\n\n" << help;
    return ExitUnreadable;
}

// Parses the command's own arguments and runs it.
int Run(const Command &command, const QStringList &args, int &argc, char **argv)
{
    // Each command gets a parser of its own. An option the command does not list makes parse fail,
    // which leaves the run incomplete.
    QCommandLineParser parser;
    parser.addOption(HelpOption);
    for (const QCommandLineOption &option : command.Options)
        parser.addOption(option);
    const bool parsed = parser.parse(QStringList{ProgramName} + args);
    // --help is answered before the arguments are checked, so "build --help" needs no SOURCE_DIR.
    if (parser.isSet(HelpOption)) {
        Out() << CommandHelp(command);
        return ExitOk;
    }
    Invocation run{QString(), QString(), false, false, argc, argv};
    // Exactly one positional argument is needed, and a failed parse can never count as complete.
    bool complete = parsed && parser.positionalArguments().size() == 1;
    // --strict and --hints are flags; -o is given once, with a value.
    for (const QCommandLineOption &option : command.Options) {
        if (option.valueName().isEmpty()) {
            // Flags are matched by their names against the shared option objects, so Strict or
            // Hints only becomes true for a command that lists that flag.
            run.Strict = run.Strict || (option.names() == StrictOption.names() && parser.isSet(option));
            run.Hints = run.Hints || (option.names() == HintsOption.names() && parser.isSet(option));
            continue;
        }
        const QStringList values = parser.values(option);
        // A repeated or empty -o makes the run incomplete. For example, "-o a -o b" gives two
        // values.
        complete = complete && values.size() == 1 && !values.first().isEmpty();
        if (complete)
            run.Output = values.first();
    }
    // Any missing piece prints the command's own help after the Needs message.
    if (!complete)
        return Usage(CommandHelp(command), Needs(command));
    run.Input = parser.positionalArguments().first();
    // These commands make their own QGuiApplication later. A QCoreApplication made here would be a
    // second application object, which Qt does not allow.
    if (command.OwnApplication)
        return command.Run(run);
    // The application lives on this stack frame until the command returns.
    QCoreApplication app(argc, argv);
    return command.Run(run);
}

// The first argument is a command, or --help, -h, help or --version.
int Dispatch(QStringList args, int &argc, char **argv)
{
    // Only the first argument is parsed here; the rest go to the command's own parser in Run.
    if (args.isEmpty())
        return Usage(MainHelp(), u"no command given"_s);
    const QString first = args.takeFirst();
    QCommandLineParser parser;
    parser.addOption(HelpOption);
    parser.addOption(VersionOption);
    // The plain word "help" is accepted as well as -h and --help. An argument that fails to parse,
    // such as an unknown option, falls through and is reported as an unknown command.
    if (parser.parse({ProgramName, first})) {
        if (parser.isSet(HelpOption) || first == u"help"_s) {
            Out() << MainHelp();
            return ExitOk;
        }
        if (parser.isSet(VersionOption)) {
            // KVIZARION_VERSION comes from version.h.
            Out() << "kvizarion-qa " << KVIZARION_VERSION << "\n";
            return ExitOk;
        }
        for (const Command &command : Commands) {
            if (command.Name == first)
                return Run(command, args, argc, argv);
        }
    }
    return Usage(MainHelp(), u"unknown command \"%1\""_s.arg(first));
}

} // namespace

// The arguments are decoded with the local 8-bit encoding. argc and argv are passed on by
// reference for the application objects the commands create.
int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const int status = Dispatch(args, argc, argv);
    // Both streams are static and buffered, so they are flushed here before the status is
    // returned.
    Out().flush();
    Err().flush();
    return status;
}
