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

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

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

constexpr int ExitOk = 0;
constexpr int ExitProblems = 1;
constexpr int ExitUnreadable = 2;

const QString MainHelp = uR"(Usage: kvizarion-qa COMMAND [ARGS]

Commands:
  build SOURCE_DIR -o FILE.QA [--strict]
                                compile a base from its readable source
  dump FILE.QA -o SOURCE_DIR    write a base back as readable source
  check FILE.QA                 read a base as the game does and report problems
  import FILE.csv -o SOURCE_DIR write a spreadsheet (CSV) as readable source
  export FILE.QA -o FILE.csv    write the questions of a base as a spreadsheet (CSV)

Run "kvizarion-qa COMMAND --help" for the details of a command.
)"_s;

const QString BuildHelp = uR"(Usage: kvizarion-qa build SOURCE_DIR -o FILE.QA [--strict]

Compiles the source folder SOURCE_DIR (base.txt and questions/*.txt, UTF-8) into
a question base file. Every error names its file and line. The output file is
replaced only when the whole base has been written.
It also warns of questions that give their answer away (a word sharing its stem
with the right answer) and of answers that differ only in case, ё or punctuation.
A comment "# ok: why" in a question's block says the warning is known and fine.
--strict: warnings are errors (nothing is written).
Exit status: 0 built, 1 errors in the source, 2 the output cannot be written.
)"_s;

const QString DumpHelp = uR"(Usage: kvizarion-qa dump FILE.QA -o SOURCE_DIR

Writes a question base as readable source into SOURCE_DIR, which must be missing
or empty: base.txt and questions/level-NN.txt. Building the result gives the same
bytes as FILE.QA when the file is in the form the game writes.
Exit status: 0 written, 2 the base cannot be read or the folder cannot be written.
)"_s;

const QString CheckHelp = uR"(Usage: kvizarion-qa check FILE.QA

Reads FILE.QA with the game's loader and prints a summary (title, questions per
level, authors, topics, leader table, games played) and every problem: a level
with fewer than 10 questions, the same question twice, two equal answers in one
question, a text too long for its label, a topic or author number beyond its
list, an empty text, a leader-table number that is not a number. A run of empty
questions is reported once. Then warnings for authors, which do not change the
exit status: a question word that shares its stem with the right answer, answers
that differ only in case, ё or punctuation. At most 100 of each are listed.
Exit status: 0 no problem, 1 problems found, 2 the file cannot be read.
)"_s;

const QString ImportHelp = uR"(Usage: kvizarion-qa import FILE.csv -o SOURCE_DIR

Reads a spreadsheet saved as CSV and writes it as readable source into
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
)"_s;

const QString ExportHelp = uR"(Usage: kvizarion-qa export FILE.QA -o FILE.csv

Writes the questions of a base as a CSV file for spreadsheet programs, one row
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
)"_s;

bool WantsHelp(const QStringList &args)
{
    return args.contains(u"--help"_s) || args.contains(u"-h"_s);
}

// Splits "X -o Y" in any order; false when the arguments are not of that form.
bool InputAndOutput(const QStringList &args, QString &input, QString &output)
{
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"-o"_s) {
            if (i + 1 >= args.size() || !output.isEmpty())
                return false;
            output = args[++i];
        } else {
            rest << args[i];
        }
    }
    if (rest.size() != 1 || output.isEmpty())
        return false;
    input = rest.first();
    return true;
}

int Usage(const QString &help, const QString &message)
{
    Err() << "kvizarion-qa: " << message << "\n\n" << help;
    return ExitUnreadable;
}

int Build(const QStringList &args)
{
    if (WantsHelp(args)) {
        Out() << BuildHelp;
        return ExitOk;
    }
    QStringList rest = args;
    const bool strict = rest.removeAll(u"--strict"_s) > 0;
    QString source, output;
    if (!InputAndOutput(rest, source, output))
        return Usage(BuildHelp, u"build needs SOURCE_DIR and -o FILE.QA"_s);
    QuestionBase base;
    QList<SourceDiagnostic> errors;
    QList<SourceDiagnostic> warnings;
    const bool read = ReadBaseSource(source, base, errors, &warnings);
    for (const SourceDiagnostic &w : warnings)
        Err() << w.File << ':' << w.Line << ": warning: " << w.Message << '\n';
    if (read && strict && !warnings.isEmpty()) {
        Err() << "kvizarion-qa: " << warnings.size() << " warning(s) with --strict; " << output << " not written\n";
        return ExitProblems;
    }
    if (!read) {
        for (const SourceDiagnostic &e : errors)
            Err() << e.ToString() << '\n';
        Err() << "kvizarion-qa: " << errors.size() << " error(s); " << output << " not written\n";
        return ExitProblems;
    }
    const BaseIoResult written = RewriteQuestionBase(output, base.TitleLine, base.LeaderLine, base);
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
    const BaseIoResult loaded = LoadQuestionBase(input, base);
    if (!loaded)
        Err() << input << (loaded.Line > 0 ? u":%1"_s.arg(loaded.Line) : QString()) << ": " << loaded.Reason << '\n';
    return bool(loaded);
}

int Dump(const QStringList &args)
{
    if (WantsHelp(args)) {
        Out() << DumpHelp;
        return ExitOk;
    }
    QString input, folder;
    if (!InputAndOutput(args, input, folder))
        return Usage(DumpHelp, u"dump needs FILE.QA and -o SOURCE_DIR"_s);
    QuestionBase base;
    if (!LoadBase(input, base))
        return ExitUnreadable;
    QString error;
    if (!WriteBaseSource(folder, base, error)) {
        Err() << "kvizarion-qa: " << error << '\n';
        return ExitUnreadable;
    }
    Out() << folder << ": " << base.TotalQuestions() << " questions\n";
    return ExitOk;
}

int Import(const QStringList &args)
{
    if (WantsHelp(args)) {
        Out() << ImportHelp;
        return ExitOk;
    }
    QString input, folder;
    if (!InputAndOutput(args, input, folder))
        return Usage(ImportHelp, u"import needs FILE.csv and -o SOURCE_DIR"_s);
    QByteArray bytes;
    QString error;
    if (!ReadCsvFile(input, bytes, error)) {
        Err() << "kvizarion-qa: " << error << '\n';
        return ExitUnreadable;
    }
    QuestionBase base;
    QList<SourceDiagnostic> errors;
    if (!ParseBaseCsv(bytes, input, CsvTitle(input), base, errors)) {
        for (const SourceDiagnostic &e : errors)
            Err() << e.ToString() << '\n';
        Err() << "kvizarion-qa: errors in " << input << "; " << folder << " not written\n";
        return ExitProblems;
    }
    if (!WriteBaseSource(folder, base, error)) {
        Err() << "kvizarion-qa: " << error << '\n';
        return ExitUnreadable;
    }
    Out() << folder << ": " << base.TotalQuestions() << " questions, " << base.TopicCount << " topics, "
          << base.AuthorCount << " authors\n";
    return ExitOk;
}

int Export(const QStringList &args)
{
    if (WantsHelp(args)) {
        Out() << ExportHelp;
        return ExitOk;
    }
    QString input, output;
    if (!InputAndOutput(args, input, output))
        return Usage(ExportHelp, u"export needs FILE.QA and -o FILE.csv"_s);
    QuestionBase base;
    if (!LoadBase(input, base))
        return ExitUnreadable;
    QString error;
    if (!WriteBaseCsv(output, base, error)) {
        Err() << "kvizarion-qa: " << error << '\n';
        return ExitUnreadable;
    }
    Out() << output << ": " << base.TotalQuestions() << " questions\n";
    return ExitOk;
}

void PrintSummary(const QString &file, const QuestionBase &base)
{
    Out() << file << "\n";
    Out() << "  title: " << base.Title() << "\n";
    Out() << "  questions: " << base.TotalQuestions() << " (by level:";
    for (int level = 1; level <= LevelCount; ++level)
        Out() << ' ' << base.LevelQuestionCount[level];
    Out() << ")\n";
    Out() << "  authors (" << base.AuthorCount << "): " << base.AuthorNames.mid(1).join(u", "_s) << "\n";
    Out() << "  topics (" << base.TopicCount << "): " << base.TopicNames.mid(1).join(u", "_s) << "\n";
    const LeaderTable table = ParseLeaderLine(base.LeaderLine).Table;
    Out() << "  leader table:\n";
    for (int row = 1; row <= 5; ++row) {
        const BestTable &e = table.Entries[row];
        Out() << "    " << row << ". " << (e.Name.isEmpty() ? u"—"_s : e.Name) << "  "
              << PrizeLadder::AmountForScore(e.Score) << "  " << GameClock::Format(e.Time) << "\n";
    }
    Out() << "  games played: " << table.GamesPlayed << "\n";
}

int Check(const QStringList &args, int &argc, char **argv)
{
    if (WantsHelp(args)) {
        Out() << CheckHelp;
        return ExitOk;
    }
    if (args.size() != 1)
        return Usage(CheckHelp, u"check needs exactly one FILE.QA"_s);
    const QString file = args.first();
    QuestionBase base;
    const BaseIoResult loaded = LoadQuestionBase(file, base);
    if (!loaded) {
        Err() << file << (loaded.Line > 0 ? u":%1"_s.arg(loaded.Line) : QString()) << ": cannot be read: "
              << loaded.Reason << '\n';
        return ExitUnreadable;
    }
    PrintSummary(file, base);

    // Fonts for the label check need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication gui(argc, argv);
    QList<BaseProblem> problems = CheckBaseContent(base);
    problems += CheckLabelFit(base);
    const auto byLine = [](const BaseProblem &a, const BaseProblem &b) { return a.Line < b.Line; };
    std::stable_sort(problems.begin(), problems.end(), byLine);
    const QList<BaseProblem> warnings = CheckQuestionWarnings(base);
    const auto list = [&](const QList<BaseProblem> &items, const QString &prefix) {
        for (qsizetype i = 0; i < std::min(items.size(), ListedProblemsLimit); ++i)
            Out() << file << (items[i].Line > 0 ? u":%1"_s.arg(items[i].Line) : QString()) << ": " << prefix
                  << items[i].Message << "\n";
        if (items.size() > ListedProblemsLimit)
            Out() << "  ... and " << items.size() - ListedProblemsLimit << " more\n";
    };
    if (problems.isEmpty()) {
        Out() << "  no problems\n";
    } else {
        Out() << "  " << problems.size() << " problem(s):\n";
        list(problems, QString());
    }
    if (!warnings.isEmpty()) {
        Out() << "  " << warnings.size() << " warning(s):\n";
        list(warnings, u"warning: "_s);
    }
    return problems.isEmpty() ? ExitOk : ExitProblems;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return Usage(MainHelp, u"no command given"_s);
    const QString command = args.takeFirst();
    int status = ExitUnreadable;
    if (command == u"--help"_s || command == u"-h"_s || command == u"help"_s) {
        Out() << MainHelp;
        status = ExitOk;
    } else if (command == u"--version"_s) {
        Out() << "kvizarion-qa " << KVIZARION_VERSION << "\n";
        status = ExitOk;
    } else if (command == u"build"_s) {
        QCoreApplication app(argc, argv);
        status = Build(args);
    } else if (command == u"dump"_s) {
        QCoreApplication app(argc, argv);
        status = Dump(args);
    } else if (command == u"import"_s) {
        QCoreApplication app(argc, argv);
        status = Import(args);
    } else if (command == u"export"_s) {
        QCoreApplication app(argc, argv);
        status = Export(args);
    } else if (command == u"check"_s) {
        status = Check(args, argc, argv);
    } else {
        status = Usage(MainHelp, u"unknown command \"%1\""_s.arg(command));
    }
    Out().flush();
    Err().flush();
    return status;
}
