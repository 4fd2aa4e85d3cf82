// kvizarion-qa: builds a question base from its readable source, dumps a base
// back to source, and checks a base with the game's own loader.
#include "base_check.h"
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
    const BaseIoResult loaded = LoadQuestionBase(input, base);
    if (!loaded) {
        Err() << input << (loaded.Line > 0 ? u":%1"_s.arg(loaded.Line) : QString()) << ": " << loaded.Reason << '\n';
        return ExitUnreadable;
    }
    QString error;
    if (!WriteBaseSource(folder, base, error)) {
        Err() << "kvizarion-qa: " << error << '\n';
        return ExitUnreadable;
    }
    Out() << folder << ": " << base.TotalQuestions() << " questions\n";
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
    } else if (command == u"check"_s) {
        status = Check(args, argc, argv);
    } else {
        status = Usage(MainHelp, u"unknown command \"%1\""_s.arg(command));
    }
    Out().flush();
    Err().flush();
    return status;
}
