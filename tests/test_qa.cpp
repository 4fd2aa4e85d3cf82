// SPDX-License-Identifier: GPL-3.0-or-later
// The base tool's source format: a typo in the source is an error with its file
// and line, never a silently different base; dump then build reproduces a base
// byte for byte; check finds the content problems a base must not ship with.
#include "base_check.h"
#include "base_source.h"
#include "leader_table.h"
#include "safe_file.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The header of base.txt: a title, an author and two topics. ReadsAGoodSource shows the topics are
// numbered from 1 in the order listed, so География is topic 1 and Кино is topic 2.
const QString Header = u"title: Проба\nauthor: Редакция\ntopic: География\ntopic: Кино\n"_s;
// One well-formed question block: level, topic, author, the question after "q:", then one "+"
// answer and three "-" answers. The reading test shows the "+" answer lands in Answers[1] and the
// "-" answers follow in Answers[2..4] in their written order.
const QString GoodBlock = u"level: 1\ntopic: География\nauthor: Редакция\nq: Столица России?\n+ Москва\n- Казань\n- Омск\n- Тверь\n"_s;

// Writes a source folder (base.txt plus files under questions/) into a fresh temporary directory
// for each test and reads it back as a QuestionBase.
class SourceTest : public ::testing::Test
{
protected:
    // The questions subfolder is made on every call, so a test can write questions/a.txt first, or
    // alone, without a setup step. Names are relative to the temporary directory and the text is
    // stored as UTF-8.
    void Write(const QString &name, const QString &text)
    {
        QDir(m_dir.path()).mkpath(u"questions"_s);
        WriteFile(m_dir.filePath(name), text.toUtf8());
    }
    // ReadBaseSource's own return value is dropped here, so these tests judge success only by
    // whether the returned list of diagnostics is empty.
    QList<SourceDiagnostic> Read(QuestionBase &base)
    {
        QList<SourceDiagnostic> errors;
        ReadBaseSource(m_dir.path(), base, errors);
        return errors;
    }
    QTemporaryDir m_dir;
};

} // namespace

// A "#" comment line is skipped and a blank line separates two blocks. The second block is the
// same question moved to level 3, so levels 1 and 3 each hold one question.
TEST_F(SourceTest, ReadsAGoodSource)
{
    Write(u"base.txt"_s, Header);
    Write(u"questions/a.txt"_s, u"# comment\n"_s + GoodBlock + u"\n"_s + QString(GoodBlock).replace(u"level: 1"_s, u"level: 3"_s));
    QuestionBase base;
    ASSERT_TRUE(Read(base).isEmpty());
    EXPECT_EQ(base.Title(), u"Проба"_s);
    // Index 0 is an empty name, used as "no topic". The header's topics follow from index 1.
    EXPECT_EQ(base.TopicNames, (QStringList{QString(), u"География"_s, u"Кино"_s}));
    EXPECT_EQ(base.LevelQuestionCount[1], 1);
    EXPECT_EQ(base.LevelQuestionCount[3], 1);
    // Pools are read from index 1: At(1) is the first question of level 1.
    const QABase q = base.LevelPools[1].At(1);
    EXPECT_EQ(q.Answers[1], u"Москва"_s);
    EXPECT_EQ(q.Answers[4], u"Тверь"_s);
    EXPECT_EQ(q.TopicIndex, 1);
    EXPECT_EQ(q.AuthorIndex, 1);
    EXPECT_TRUE(base.LeaderLine.isEmpty());
}

TEST_F(SourceTest, MistakesAreErrorsWithFileAndLine)
{
    const struct { const char *name; QString block; int line; const char *says; } cases[] = {
        {"topic typo", QString(GoodBlock).replace(u"topic: География"_s, u"topic: Геогрфия"_s), 3, "unknown topic"},
        {"level out of range", QString(GoodBlock).replace(u"level: 1"_s, u"level: 16"_s), 2, "level must be"},
        {"two right answers", QString(GoodBlock).replace(u"- Казань"_s, u"+ Казань"_s), 2, "one right answer"},
        {"missing wrong answer", QString(GoodBlock).remove(u"- Омск\n"_s), 2, "one right answer"},
        {"unknown key", QString(GoodBlock).replace(u"q:"_s, u"question:"_s), 5, "unknown key"},
        {"missing key", QString(GoodBlock).remove(u"author: Редакция\n"_s), 2, "lacks: author"},
        {"key twice", QString(GoodBlock).replace(u"author: Редакция"_s, u"level: 2"_s), 4, "given twice"},
        {"not Windows-1251", QString(GoodBlock).replace(u"Омск"_s, u"Café"_s), 8, "cannot be stored"},
        {"bad escape", QString(GoodBlock).replace(u"Омск"_s, u"\"a\\qb\""_s), 8, "unknown escape"},
    };
    for (const auto &c : cases) {
        Write(u"base.txt"_s, Header);
        Write(u"questions/a.txt"_s, u"\n"_s + c.block);
        QuestionBase base;
        const auto errors = Read(base);
        ASSERT_FALSE(errors.isEmpty()) << c.name;
        EXPECT_EQ(errors.first().Line, c.line) << c.name << ": " << errors.first().ToString().toStdString();
        EXPECT_TRUE(errors.first().File.endsWith(u"questions/a.txt"_s)) << c.name;
        EXPECT_TRUE(errors.first().Message.contains(QLatin1StringView(c.says))) << c.name << ": "
                                                                               << errors.first().Message.toStdString();
    }

    Write(u"base.txt"_s, u"author: X\ntopic: X\ntopic: X\n"_s);
    QuestionBase base;
    const auto errors = Read(base);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0].Line, 3); // listed twice
    EXPECT_TRUE(errors[1].Message.contains(u"title"_s));
}

// Formatting then parsing must give back the exact text for each awkward case: empty text, leading
// and trailing spaces, quotes, a backslash, control characters, and a leading "#" that could be
// read as a comment.
TEST(SourceValue, QuotingRoundTrips)
{
    for (const QString &text : {u"обычный текст"_s, u""_s, u"  пробелы  "_s, u"\"в кавычках\""_s, u"a\\b"_s,
                                QString(u"ctl"_s + QChar(1) + QChar(31)), u"#1"_s}) {
        QString back, error;
        ASSERT_TRUE(ParseSourceValue(FormatSourceValue(text), back, error)) << error.toStdString();
        EXPECT_EQ(back, text);
    }
    // Text that needs no quoting is written as it is.
    EXPECT_EQ(FormatSourceValue(u"просто"_s), u"просто"_s);
}

TEST(SourceDump, DumpThenBuildGivesTheSameBytes)
{
    // Three questions on level 1, one on level 2 and two on level 15. Every other level is empty,
    // so the dump must handle empty levels too.
    QuestionBase base = MakeBase({3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    // Bytes after the title's separator, some of them not text, must survive the dump and the
    // build byte for byte.
    base.TitleLine += TextCodec::Separator + QByteArray("\x01\xFE tail");
    LeaderTable leaders;
    leaders.Entries[1] = {u"Анна | Б"_s, 15, 1234};
    leaders.Entries[2] = {u" пробел"_s, 7, 95};
    leaders.GamesPlayed = 12;
    // A leader line in the game's own form: two table entries and a games-played count.
    base.LeaderLine = LeaderLine(leaders);
    base.TopicNames[1] = u"#1"_s;                                            // a name that looks like a reference
    ChangeQuestion(base, 1, 1, [](QABase &q) { q.TopicIndex = 0; });                              // no topic
    ChangeQuestion(base, 1, 2, [](QABase &q) { q.AuthorIndex = 9; });                             // beyond the list
    ChangeQuestion(base, 1, 3, [](QABase &q) { q.Answers[2] = u"  \"кавычки\" и \\ "_s; });       // needs quoting
    ChangeQuestion(base, 15, 1, [](QABase &q) { q.Question = QString(); });                       // empty text
    const QByteArray original = Serialized(base);

    // On failure the lambda returns the reason as bytes instead of a serialised base. The mismatch
    // in EXPECT_EQ then prints why, rather than the test stopping.
    const auto roundTrip = [](const QuestionBase &from) -> QByteArray {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"src"_s);
        if (const FileResult written = WriteBaseSource(folder, from); !written)
            return QByteArray("write failed: ") + written.Reason.toUtf8();
        QuestionBase back;
        QList<SourceDiagnostic> errors;
        if (!ReadBaseSource(folder, back, errors))
            return QByteArray("read failed: ") + errors.first().ToString().toUtf8();
        return Serialized(back);
    };
    EXPECT_EQ(roundTrip(base), original);

    // A leader line that is not in the game's own form is kept as raw bytes.
    base.LeaderLine = Enc("x") + TextCodec::Separator + Enc("7a");
    EXPECT_EQ(roundTrip(base), Serialized(base));

    // A base without questions (found by fuzzing: its dump had no question file).
    const QuestionBase empty = MakeBase({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(roundTrip(empty), Serialized(empty));

    // Writing a source into a folder that already holds a file is refused as a Write failure whose
    // reason says "not empty".
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"keep.txt"_s), "x");
    const FileResult written = WriteBaseSource(dir.path(), base);
    EXPECT_EQ(written.Failure, FileFailure::Write);
    EXPECT_TRUE(written.Reason.contains(u"not empty"_s));

    // A disk that fills up while the files are written (the space shows
    // missing only when a file is closed) is a failure, never a success.
    for (const SafeFile::WriteStep step : {SafeFile::WriteStep::Write, SafeFile::WriteStep::Close}) {
        QTemporaryDir full;
        SafeFile::FailNextWriteForTests(step, ENOSPC);
        const FileResult failed = WriteBaseSource(full.filePath(u"src"_s), base);
        EXPECT_EQ(failed.Failure, FileFailure::Write);
        EXPECT_EQ(failed.SystemError, ENOSPC);
    }
}

TEST(BaseCheck, FindsContentProblems)
{
    // Every level holds 10 questions except level 2, which holds 9. The all-tens base just below
    // gives no problems at all.
    std::array<int, LevelCount> counts{};
    counts.fill(10);
    counts[1] = 9;
    QuestionBase base = MakeBase(counts);
    EXPECT_TRUE(CheckBaseContent(MakeBase({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10})).isEmpty());

    // Question 2 differs from question 1 only in case and surrounding spaces, and is still
    // reported as the same question.
    ChangeQuestion(base, 1, 2, [](QABase &q) { q.Question = u"  l1 q1 "_s; }); // the same question as L1 Q1, other case and spaces
    ChangeQuestion(base, 1, 3, [](QABase &q) { q.Answers[4] = q.Answers[2]; }); // two equal answers
    ChangeQuestion(base, 1, 4, [](QABase &q) { q.Answers[3] = QString(); });    // an empty answer
    ChangeQuestion(base, 1, 5, [](QABase &q) { q.TopicIndex = 2; });           // one topic only
    base.LeaderLine = Enc("A") + TextCodec::Separator + Enc("9x");

    const QList<BaseProblem> problems = CheckBaseContent(base);
    const auto has = [&](int line, const QString &text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const BaseProblem &p) { return p.Line == line && p.Message.contains(text); });
    };
    EXPECT_TRUE(has(7, u"same question as on line 6"_s));
    EXPECT_TRUE(has(8, u"answers 2 and 4 are equal"_s));
    EXPECT_TRUE(has(9, u"answer 3 is empty"_s));
    EXPECT_TRUE(has(10, u"topic 2 is beyond"_s));
    EXPECT_TRUE(has(2, u"not a number"_s));
    // Exactly five: the short level 2 is not a content problem. It only shows up among the
    // warnings below.
    EXPECT_EQ(problems.size(), 5);
    // Each question's problem names its question, for build to find its source.
    EXPECT_TRUE(std::all_of(problems.begin(), problems.end(), [](const BaseProblem &p) {
        return p.Line == 2 ? p.Level == 0 : p.Level == 1 && p.Index == p.Line - 5;
    }));

    // A short level is playable: a warning. An empty one is not: a problem.
    const QList<BaseProblem> warnings = CheckBaseWarnings(base);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].Message.contains(u"level 2 holds 9 questions"_s));
    // With no questions at all, level 2 becomes a content problem. It is then no longer a warning,
    // so the two lists never both report the same level.
    counts[1] = 0;
    const QList<BaseProblem> empty = CheckBaseContent(MakeBase(counts));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].Message.contains(u"level 2 holds no questions"_s));
    EXPECT_TRUE(CheckBaseWarnings(MakeBase(counts)).isEmpty());
}

TEST(BaseCheck, LinesPastThePromisedQuestionsAreReported)
{
    QuestionBase base = MakeBase({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    // UnreadLines holds what follows the counted questions. A single blank line there is not
    // reported.
    base.UnreadLines = "\r\n"; // a blank line at the end: nothing to say
    EXPECT_TRUE(CheckBaseContent(base).isEmpty());
    base.UnreadLines = Enc("one more") + "\r\n" + Enc("and another") + "\r\n";
    const QList<BaseProblem> problems = CheckBaseContent(base);
    ASSERT_EQ(problems.size(), 1);
    // Fifteen levels of ten make 150 questions after the counts line. The first extra line is
    // CountsLine + 150 + 1, and the two extra lines are reported as one problem on that line.
    EXPECT_EQ(problems[0].Line, CountsLine + 150 + 1);
    EXPECT_TRUE(problems[0].Message.contains(u"2 lines after the 150 questions"_s)) << problems[0].Message.toStdString();
}

// Runs the built tool's check command. Its output must show the escape and bell characters as \x1B
// and \x07, and may contain no byte below 0x20 except newline.
TEST(BaseCheck, TheToolPrintsControlCharactersEscaped)
{
    // Texts that would drive a terminal: colours, a bell, a title change.
    QuestionBase base = MakeBase({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9});
    base.TitleLine = TextCodec::EncodeText(u"База\x1b[31m красная"_s).value();
    base.AuthorNames[1] = u"Автор\x07"_s;
    // The same text in questions 1 and 2 gives a duplicate problem whose message quotes the text,
    // so the control characters reach the tool's output.
    const QString driving = u"\x1b]0;чужой заголовок\x07 l1 q1"_s; // quoted in a problem
    for (qint32 k : {1, 2})
        ChangeQuestion(base, 1, k, [&](QABase &q) { q.Question = driving; });
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Base.QA"_s);
    WriteFile(path, Serialized(base));

    QProcess qa;
    qa.start(QStringLiteral(KVIZARION_QA_PROGRAM), {u"check"_s, path});
    ASSERT_TRUE(qa.waitForFinished(60000));
    const QByteArray out = qa.readAllStandardOutput();
    EXPECT_TRUE(out.contains("\\x1B[31m")) << out.toStdString();
    EXPECT_TRUE(out.contains("\\x07")) << out.toStdString();
    // Each byte is compared as unsigned, so the UTF-8 bytes of Cyrillic text (all 0x80 or more)
    // pass.
    for (const char c : out)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "raw control character " << int(c);
}

TEST(BaseCheck, TextsTooLongForTheirLabels)
{
    QuestionBase base = MakeBase({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(CheckLabelFit(base).isEmpty());
    ChangeQuestion(base, 1, 2, [](QABase &q) {
        q.Answers[3] = QString(200, u'ж');
        q.Question = QString(60, u'Ш') + u" "_s + QString(60, u'Ш') + u" "_s + QString(60, u'Ш');
    });
    const QList<BaseProblem> problems = CheckLabelFit(base);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[0].Line, 7);
    EXPECT_TRUE(problems[0].Message.contains(u"question does not fit"_s));
    EXPECT_TRUE(problems[1].Message.contains(u"answer 3 does not fit its label at 8 pt"_s));
}

TEST(BaseCheck, EmptyQuestionLinesAreOneProblemPerRun)
{
    QuestionBase base = MakeBase({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    for (int k : {3, 4, 5, 6, 8})
        base.LevelPools[1].Replace(k, QABase{});
    const QList<BaseProblem> problems = CheckBaseContent(base);
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[0].Line, 8);
    EXPECT_TRUE(problems[0].Message.contains(u"lines 8-11: 4 empty question lines"_s));
    EXPECT_EQ(problems[1].Line, 13);
    EXPECT_TRUE(problems[1].Message.contains(u"the question line is empty"_s));
}

// Each item expects either one warning containing the given text, or none when warns is null. The
// cases cover a right answer whose stem the question uses, and answers that differ only in case,
// quotes or ё against е.
TEST(BaseCheck, WarnsOfAnswersGivenAwayAndNearlyEqualAnswers)
{
    const auto question = [](const char *q, std::array<const char *, 4> answers) {
        QABase item;
        item.Question = QString::fromUtf8(q);
        for (int a = 0; a < 4; ++a)
            item.Answers[a + 1] = QString::fromUtf8(answers[a]);
        return item;
    };
    const struct { QABase item; const char *warns; } cases[] = {
        {question("Что делают из коры пробкового дуба?", {"Пробки", "Бумагу", "Клей", "Краску"}), "«пробкового»"},
        {question("Какой треугольник имеет прямой угол?", {"Прямоугольный", "Тупоугольный", "Равносторонний", "Острый"}),
         "«прямой»"},
        {question("Столица России?", {"Москва", "«Казань»", "Омск", "КАЗАНЬ"}), "answers 2 and 4 differ only"},
        {question("Как зовут ёжика?", {"Пётр", "Петр", "Иван", "Олег"}), "answers 1 and 2 differ only"},
        {question("Какой город стоит на Неве?", {"Санкт-Петербург", "Москва", "Тверь", "Омск"}), nullptr},
        {question("Кто написал «Войну и мир»?", {"Толстой", "Тургенев", "Гоголь", "Чехов"}), nullptr},
        {question("Какой витамин образуется в коже на солнце?", {"Витамин D", "Витамин C", "Витамин A", "Витамин K"}),
         nullptr},
    };
    for (const auto &c : cases) {
        const QStringList warnings = QuestionWarnings(c.item);
        SCOPED_TRACE(c.item.Question.toStdString());
        if (c.warns) {
            ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
            EXPECT_TRUE(warnings[0].contains(QString::fromUtf8(c.warns))) << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        }
    }
}

TEST_F(SourceTest, WarningsNameTheBlockUnlessAnOkCommentExplains)
{
    Write(u"base.txt"_s, Header);
    const QString givenAway = u"level: 1\ntopic: География\nauthor: Редакция\nq: Какой город — столица Московской области?\n"
                              u"+ Москва\n- Казань\n- Омск\n- Тверь\n"_s;
    Write(u"questions/a.txt"_s, givenAway + u"\n# ok: the region is named after the city on purpose\n"_s + givenAway);
    QuestionBase base;
    QList<SourceDiagnostic> errors, warnings;
    ASSERT_TRUE(ReadBaseSource(m_dir.path(), base, errors, &warnings));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].Line, 1);
    EXPECT_TRUE(warnings[0].File.endsWith(u"a.txt"_s));
    EXPECT_EQ(base.LevelQuestionCount[1], 2);
}

// AnswerKindWarning checks whether the first answer alone is of another kind among the four, such
// as the only adjective, verb, number or plural. Phrases, and nouns with adjective-like or
// verb-like endings, must stay quiet.
TEST(BaseCheck, AnswerOfTheOnlyKindAmongItsOptions)
{
    const auto options = [](std::array<const char *, 4> answers) {
        QABase item;
        item.Question = u"Вопрос?"_s;
        for (int a = 0; a < 4; ++a)
            item.Answers[a + 1] = QString::fromUtf8(answers[a]);
        return item;
    };
    const struct { QABase item; const char *warns; } cases[] = {
        {options({"Сольный", "Хор", "Либретто", "Увертюра"}), "only adjective"},
        {options({"Бежать", "Дом", "Лес", "Река"}), "only verb"},
        {options({"1961", "Москва", "Киев", "Минск"}), "only number"},
        {options({"Тихий", "Атлантический", "Индийский", "Северный"}), nullptr},
        {options({"Красные", "Зелёный", "Белый", "Жёлтый"}), "only plural adjective"},
        // Phrases, and nouns that end as adjectives or verbs do, are left alone.
        {options({"Красная площадь", "Кремль", "Арбат", "Манеж"}), nullptr},
        {options({"Ртуть", "Медь", "Олово", "Цинк"}), nullptr},
        {options({"Печать", "Книга", "Газета", "Журнал"}), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item.Answers[1].toStdString());
        const QString warning = AnswerKindWarning(c.item);
        if (c.warns)
            EXPECT_TRUE(warning.contains(QString::fromUtf8(c.warns))) << warning.toStdString();
        else
            EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    }
}

TEST(BaseCheck, AnswersStandingInQuestionsOfOtherLevelsAndNamesSpeltTwoWays)
{
    QuestionBase base;
    // Appends to the pool and raises the level's count together, so each pool's size and its count
    // stay equal.
    const auto add = [&](int level, const char *q, std::array<const char *, 4> answers) {
        QABase item;
        item.Question = QString::fromUtf8(q);
        for (int a = 0; a < 4; ++a)
            item.Answers[a + 1] = QString::fromUtf8(answers[a]);
        base.LevelPools[level].Append(item);
        ++base.LevelQuestionCount[level];
    };
    add(3, "Какая часть оперы звучит перед её началом?", {"Увертюра", "Ария", "Речитатив", "Финал"});
    add(7, "Что НЕ относится к балету?", {"Ария", "Увертюра", "Па-де-де", "Адажио"});   // names it as an option
    add(7, "Кто рассказывает сказки в «Тысяче и одной ночи»?", {"Шахерезада", "Аладдин", "Синдбад", "Али-Баба"});
    add(9, "Кому рассказывала сказки Шахерезада?", {"Шахрияру", "Гаруну", "Синдбаду", "Аладдину"});
    add(12, "Какую сюиту написал Римский-Корсаков?", {"«Шехеразада»", "«Планеты»", "«Море»", "«Вода»"});
    // The same answer on the same level: one game never draws both.
    add(5, "Как зовут сестру Алисы?", {"Лорина", "Мэри", "Анна", "Кэт"});
    add(5, "Какое имя носит Лорина Лидделл?", {"Английское", "Русское", "Немецкое", "Греческое"});
    // Four questions name the Sun: common vocabulary, no give-away; numbers neither.
    add(1, "Что светит днём?", {"Солнце", "Луна", "Звезда", "Лампа"});
    add(2, "Вокруг чего вращается Земля? Солнце или Луна?", {"Вокруг Солнце", "Луны", "Марса", "Венеры"});
    add(4, "Солнце — это звезда?", {"Да", "Нет", "Иногда", "Раньше"});
    add(6, "Солнце или Луна больше?", {"Больше", "Меньше", "Равны", "Непонятно"});
    add(8, "Сколько ног у жука?", {"Шесть", "Восемь", "Четыре", "Десять"});
    add(10, "Сколько ног у паука? Не шесть.", {"Восемь", "Десять", "Шесть", "Двенадцать"});

    // Each hint is formatted as "level/index: message", where the index is the question's position
    // within its level, starting at 1.
    QStringList found;
    for (const QuestionHint &hint : BaseWideWarnings(base))
        found << u"%1/%2: %3"_s.arg(hint.Level).arg(hint.Index).arg(hint.Message);
    const QString all = found.join(u'\n');
    EXPECT_TRUE(all.contains(u"3/1: the right answer «Увертюра» stands in a question of level 7"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"7/2: the right answer «Шахерезада» stands"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"12/1: the name spelt «шехеразад»… is spelt «шахерезад»…"_s)) << all.toStdString();
    // These must stay quiet. Level 5 has the same answer twice on one level. Level 1's "Солнце" is
    // named by several questions. Level 8's answer is a number.
    for (const char *quiet : {"5/", "1/1", "8/1"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(quiet) + u": the right answer"_s)) << quiet << "\n" << all.toStdString();
}

TEST_F(SourceTest, ACrossQuestionHintIsAcceptedByTheFlaggedBlocksOkComment)
{
    Write(u"base.txt"_s, Header);
    // The opera block's right answer is the ballet block's wrong option, and the reverse. Each
    // block therefore draws one warning.
    const QString opera = u"level: 3\ntopic: Кино\nauthor: Редакция\nq: Что звучит перед началом оперы?\n"
                          u"+ Увертюра\n- Ария\n- Речитатив\n- Финал\n"_s;
    const QString ballet = u"level: 7\ntopic: Кино\nauthor: Редакция\nq: Что НЕ относится к балету?\n"
                           u"+ Ария\n- Увертюра\n- Па-де-де\n- Адажио\n"_s;
    Write(u"questions/a.txt"_s, opera + u"\n"_s + ballet);
    QuestionBase base;
    QList<SourceDiagnostic> errors, warnings;
    ASSERT_TRUE(ReadBaseSource(m_dir.path(), base, errors, &warnings));
    ASSERT_EQ(warnings.size(), 2); // each names the other's answer
    EXPECT_EQ(warnings[0].Line, 1);

    Write(u"questions/a.txt"_s, u"# ok: the two ask about different arts\n"_s + opera + u"\n"_s + ballet);
    warnings.clear();
    ASSERT_TRUE(ReadBaseSource(m_dir.path(), base, errors, &warnings));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].Line, 11);
}

TEST_F(SourceTest, OnlyRegularFilesAreReadAsSource)
{
    // A FIFO as base.txt would hang the build and a link to a device would never
    // end: each is refused at once, with its file named.
    Write(u"questions/a.txt"_s, GoodBlock);
    // mkfifo makes a named pipe with mode 0600 in place of base.txt. It must be rejected, with
    // base.txt named in the error, rather than read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath(u"base.txt"_s)).constData(), 0600), 0);
    QuestionBase base;
    QList<SourceDiagnostic> errors = Read(base);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().File.endsWith(u"base.txt"_s));

    QFile::remove(m_dir.filePath(u"base.txt"_s));
    Write(u"base.txt"_s, Header);
    QFile::remove(m_dir.filePath(u"questions/a.txt"_s));
    // On this platform QFile::link makes a symbolic link. A link to /dev/zero as a question file
    // must be refused with a.txt named in the error.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, m_dir.filePath(u"questions/a.txt"_s)));
    errors = Read(base);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().File.endsWith(u"a.txt"_s));
}
