// SPDX-License-Identifier: GPL-3.0-or-later
// Question bases as spreadsheets: every mistake in a CSV export is an error with
// its line (never a silently different base), the usual spellings of a sheet
// are read alike, and export then import gives back the same questions.
#include "base_csv.h"
#include "base_source.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Checks the spreadsheet path of question bases through ParseBaseCsv, WriteBaseCsv and
// ReadCsvFile. Each faulty sheet must fail with diagnostics that name the file and the row's line.
// Comma and semicolon sheets with English or Russian headers in any order must yield the same
// questions. Export must guard cells a spreadsheet would read as formulas, and the exported file
// must survive import, a written source and a rebuild with the same texts, topic names and author
// names. Head and Row give an eight-column header and one valid level-1 row, which the cases alter
// by string replacement.
const QString Head = u"level,topic,question,right answer,wrong answer 1,wrong answer 2,wrong answer 3,author\n"_s;
// The level digit is the row's first character, so replace(0, 1, ...) swaps only the level;
// replacing it with "16" gives a level-16 row while the other seven cells stay valid.
const QString Row = u"1,География,Столица России?,Москва,Казань,Омск,Тверь,Редакция\n"_s;

// Fixes the file name "q.csv" and the title "Проба", so every diagnostic's File can be compared
// with "q.csv" and RussianHeadersInAnyOrder can check Title().
bool Parse(const QByteArray &csv, QuestionBase &base, QList<SourceDiagnostic> &errors)
{
    return ParseBaseCsv(csv, u"q.csv"_s, u"Проба"_s, base, errors);
}

// Puts each diagnostic's ToString on its own line, to be printed when an expectation fails.
std::string Listed(const QList<SourceDiagnostic> &errors)
{
    QStringList lines;
    for (const SourceDiagnostic &e : errors)
        lines << e.ToString();
    return lines.join(u'\n').toStdString();
}

// The name a question's topic or author number stands for, empty for none.
QString NameOf(const QStringList &names, qint32 count, qint32 index)
{
    // Index 0 of the name lists is an empty slot and real names run from 1 to count. An index
    // outside that range, such as AuthorIndex 9 when there are no authors, gives an empty string.
    // This lets the round trip compare names rather than raw indices.
    return index >= 1 && index <= count ? names.value(index) : QString();
}

} // namespace

TEST(BaseCsv, MistakesAreErrorsWithTheLineOfTheirRow)
{
    struct Expected
    {
        int line;
        const char *says;
    };
    const struct
    {
        const char *name;
        QByteArray csv;
        std::vector<Expected> errors;
    } cases[] = {
        {"missing column",
         u"level,topic,question,right answer,wrong 1,wrong 2\n"
         u"1,География,Столица России?,Москва,Казань,Омск\n"_s.toUtf8(),
         {{1, "lacks the column(s): wrong answer 3"}}},
        {"unknown column",
         QString(Head).replace(u"\n"_s, u",notes\n"_s).toUtf8() + QString(Row).replace(u"\n"_s, u",x\n"_s).toUtf8(),
         {{1, "unknown column \"notes\""}}},
        {"column twice", QString(Head).replace(u"author"_s, u"Тема"_s).toUtf8() + Row.toUtf8(),
         {{1, "the column \"topic\" is given twice"}}},
        {"too few cells", (Head + Row + u"1,География,Столица России?,Москва,Казань,Омск,Тверь\n"_s).toUtf8(),
         {{3, "the row has 7 cell(s), the header 8"}}},
        {"semicolon header, comma rows", (QString(Head).replace(u',', u';') + Row).toUtf8(),
         {{2, "the row has 1 cell(s), the header 8"}}},
        {"levels beyond 1..15, every one reported",
         (Head + QString(Row).replace(0, 1, u"16"_s) + QString(Row).replace(0, 1, u"0"_s) +
          QString(Row).replace(0, 1, u"два"_s))
             .toUtf8(),
         {{2, "level must be a number from 1 to 15, not \"16\""}, {3, "not \"0\""}, {4, "not \"два\""}}},
        {"empty texts", (Head + u"1,География,,Москва,Казань,  ,Тверь,Редакция\n"_s).toUtf8(),
         {{2, "the question cell is empty"}, {2, "the wrong answer 2 cell is empty"}}},
        {"not Windows-1251",
         (Head + QString(Row).replace(u"Омск"_s, u"Café"_s).replace(u"География"_s, u"Гео 😀"_s)).toUtf8(),
         {{2, "the topic cell holds \"😀\""}, {2, "the wrong answer 2 cell holds \"é\", which a base cannot store"}}},
        {"line break in a quoted text; lines counted past it",
         (Head + u"1,География,\"Столица\nРоссии?\",Москва,Казань,Омск,Тверь,Редакция\n"_s +
          QString(Row).replace(0, 1, u"16"_s))
             .toUtf8(),
         {{2, "the question cell holds a line break"}, {4, "level must be"}}},
        {"quote never closed",
         (Head + Row + u"1,География,\"Столица России?,Москва,Казань,Омск,Тверь,Редакция\n"_s + Row).toUtf8(),
         {{3, "the quote that opens on line 3 is never closed"}}},
        {"text after a closing quote",
         (Head + u"1,География,\"Столица \"России\"?\",Москва,Казань,Омск,Тверь,Редакция\n"_s + Row).toUtf8(),
         {{2, "text after the closing quote of cell 3"}}},
        {"not UTF-8 (a row in Windows-1251)",
         (Head + Row).toUtf8() + QByteArray("1,\xC3\xE5\xEE,\xC2\xEE\xEF\xF0\xEE\xF1?,a,b,c,d,e\r\n") + Row.toUtf8(),
         {{3, "not valid UTF-8"}}},
        {"value in an unnamed column",
         QString(Head).replace(u"\n"_s, u",\n"_s).toUtf8() + QString(Row).replace(u"\n"_s, u",x\n"_s).toUtf8(),
         {{2, "cell 9 holds \"x\" but its column has no name"}}},
        {"header only", Head.toUtf8(), {{1, "no questions"}}},
        {"empty file", QByteArray("\n\n"), {{0, "the file is empty"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QuestionBase base;
        QList<SourceDiagnostic> errors;
        EXPECT_FALSE(Parse(c.csv, base, errors));
        // This is an ASSERT so that the loop below never reads past the end of c.errors when the
        // counts differ.
        ASSERT_EQ(errors.size(), qsizetype(c.errors.size())) << Listed(errors);
        for (qsizetype i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].File, u"q.csv"_s);
            EXPECT_EQ(errors[i].Line, c.errors[i].line) << Listed(errors);
            EXPECT_TRUE(errors[i].Message.contains(QString::fromUtf8(c.errors[i].says))) << Listed(errors);
        }
    }
}

TEST(BaseCsv, CommaAndSemicolonSheetsReadAlike)
{
    // A separator or doubled quotes inside quotes are text; in a semicolon sheet a
    // comma needs no quotes.
    const QString comma = u"Level,Topic,Question,Right Answer,Wrong 1,Wrong 2,Wrong 3\r\n"
                          u"2,География,\"Где, кроме Москвы, метро?\",Петербург,"
                          u"\"Тверь; Омск\",\"Город \"\"Н\"\"\",\"\"\r\n"_s;
    // The same sheet spelled another way: semicolons, lower-case names, right_answer and
    // wrong1..wrong3. The question needs no quotes here, because its commas are not the separator.
    const QString semicolon = u"level;topic;question;right_answer;wrong1;wrong2;wrong3\n"
                              u"2;География;Где, кроме Москвы, метро?;Петербург;"
                              u"\"Тверь; Омск\";\"Город \"\"Н\"\"\";\"\"\n"_s;
    for (const QString &csv : {comma, semicolon}) {
        SCOPED_TRACE(csv.toStdString());
        QuestionBase base;
        QList<SourceDiagnostic> errors;
        // The last wrong answer is a quoted empty text: an error in both.
        ASSERT_FALSE(Parse(csv.toUtf8(), base, errors));
        ASSERT_EQ(errors.size(), 1) << Listed(errors);
        EXPECT_EQ(errors[0].Line, 2);
        EXPECT_TRUE(errors[0].Message.contains(u"wrong answer 3 cell is empty"_s));

        // Swaps the quoted empty last cell for Сочи. Only one of the two replacements matches each
        // sheet, CRLF in the comma sheet and LF in the semicolon sheet.
        const QString fixed = QString(csv).replace(u"\"\"\r\n"_s, u"Сочи\r\n"_s).replace(u"\"\"\n"_s, u"Сочи\n"_s);
        errors.clear();
        ASSERT_TRUE(Parse(fixed.toUtf8(), base, errors)) << Listed(errors);
        // Counts and pools are indexed by the level itself, and At numbers questions from 1.
        ASSERT_EQ(base.LevelQuestionCount[2], 1);
        const QABase q = base.LevelPools[2].At(1);
        EXPECT_EQ(q.Question, u"Где, кроме Москвы, метро?"_s);
        EXPECT_EQ(q.Answers[1], u"Петербург"_s);
        EXPECT_EQ(q.Answers[2], u"Тверь; Омск"_s);
        EXPECT_EQ(q.Answers[3], u"Город \"Н\""_s);
        EXPECT_EQ(q.Answers[4], u"Сочи"_s);
        // География is the only topic, so it becomes topic 1.
        EXPECT_EQ(q.TopicIndex, 1);
        EXPECT_EQ(q.AuthorIndex, 0); // no author column: none
        EXPECT_EQ(base.AuthorCount, 0);
    }
}

TEST(BaseCsv, RussianHeadersInAnyOrder)
{
    // The sheet begins with a byte-order mark. The blank line and the row of empty cells do not
    // count as questions: six data lines give four questions, one at level 1, two at level 2 and
    // one at level 3.
    const QString csv = QString(QChar(0xFEFF)) +
                        u"Вопрос;ВЕРНЫЙ ОТВЕТ;Неверный 1;неверный 2;Неверный ответ 3;Тема;Уровень;Автор\r\n"
                        u"Кто написал «Войну и мир»?;Толстой;Тургенев;Гоголь;Чехов;Литература;3;Анна\r\n"
                        u"\r\n"
                        u"Где Эрмитаж?;Петербург;Москва;Казань;Омск;Искусство;2;\r\n"
                        u";;;;;;;\r\n"
                        u"Что такое Волга?;Река;Гора;Город;Озеро;Литература;2;Борис\r\n"
                        u"Сколько дней в неделе?;7;5;6;8;;1;Анна\r\n"_s;
    QuestionBase base;
    QList<SourceDiagnostic> errors;
    ASSERT_TRUE(Parse(csv.toUtf8(), base, errors)) << Listed(errors);
    EXPECT_EQ(base.Title(), u"Проба"_s);
    // Names are numbered in order of first appearance after the empty slot, so Литература is 1 and
    // Искусство is 2. The empty topic cell in the last row adds no name.
    EXPECT_EQ(base.TopicNames, (QStringList{QString(), u"Литература"_s, u"Искусство"_s}));
    EXPECT_EQ(base.AuthorNames, (QStringList{QString(), u"Анна"_s, u"Борис"_s}));
    EXPECT_EQ(base.TopicCount, 2);
    EXPECT_EQ(base.AuthorCount, 2);
    EXPECT_EQ(base.LevelQuestionCount[1], 1);
    EXPECT_EQ(base.LevelQuestionCount[2], 2);
    EXPECT_EQ(base.LevelQuestionCount[3], 1);

    const QABase tolstoy = base.LevelPools[3].At(1);
    EXPECT_EQ(tolstoy.Question, u"Кто написал «Войну и мир»?"_s);
    EXPECT_EQ(tolstoy.Answers,
              (std::array<QString, 5>{QString(), u"Толстой"_s, u"Тургенев"_s, u"Гоголь"_s, u"Чехов"_s}));
    const QuestionPool &level2 = base.LevelPools[2];
    EXPECT_EQ(level2.At(1).Question, u"Где Эрмитаж?"_s); // rows keep their order within a level
    EXPECT_EQ(level2.At(1).AuthorIndex, 0);              // an empty author cell: none
    EXPECT_EQ(level2.At(2).TopicIndex, 1);
    EXPECT_EQ(level2.At(2).AuthorIndex, 2);
    EXPECT_EQ(base.LevelPools[1].At(1).TopicIndex, 0); // an empty topic cell: none
}

TEST(BaseCsv, CellsStartingWithALineBreakOrSpacesBeforeAFormulaAreGuarded)
{
    // Each text is paired with the exact field export must write for it. A leading apostrophe
    // guards a formula even after spaces or a line break, and an existing apostrophe gets a second
    // one. Texts with line breaks are also quoted. Spaces before plain text are left as they are.
    const struct { QString text; QByteArray field; } cases[] = {
        {u"\n=1+1"_s, "\"'\n=1+1\""},
        {u"\r=1+1"_s, "\"'\r=1+1\""},
        {u"   =1+1"_s, "'   =1+1"},
        {u" @дом"_s, "' @дом"},
        {u"'  -5"_s, "''  -5"},
        {u"  просто текст"_s, "  просто текст"}, // spaces before plain text: as it is
    };
    // Only level 1 has a question; each case rewrites it and exports again to the same path.
    QuestionBase base = MakeBase({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(u"База.csv"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ChangeQuestion(base, 1, 1, [&](QABase &q) { q.Question = c.text; });
        ASSERT_TRUE(WriteBaseCsv(csvPath, base));
        QByteArray csv;
        ASSERT_TRUE(ReadCsvFile(csvPath, csv));
        // Question is the third column, so its field always lies between two commas.
        EXPECT_TRUE(csv.contains(QByteArray("," + c.field + ","))) << csv.toStdString();
        if (c.text.contains(u'\n') || c.text.contains(u'\r'))
            continue; // import refuses line breaks, which a question line cannot hold
        QuestionBase imported;
        QList<SourceDiagnostic> errors;
        // CsvTitle takes the title from the file name; the round trip below shows "Моя база.csv"
        // giving "Моя база".
        ASSERT_TRUE(ParseBaseCsv(csv, csvPath, CsvTitle(csvPath), imported, errors)) << Listed(errors);
        EXPECT_EQ(imported.LevelPools[1].At(1).Question, c.text);
    }
}

TEST(BaseCsv, ExportThenImportGivesTheSameQuestions)
{
    // Three questions at level 1, one at level 2 and one at level 15, so both the first and the
    // last level are covered.
    QuestionBase base = MakeBase({3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    base.TopicCount = 2;
    base.TopicNames = {QString(), u"География"_s, u"Кино, театр"_s};
    ChangeQuestion(base, 1, 1, [](QABase &q) {
        q.Question = u"Сколько градусов, если \"очень\"; холодно?"_s;
        q.Answers = {QString(), u"-40"_s, u"=2+2"_s, u"'=x"_s, u"@дом"_s};
        q.TopicIndex = 2;
    });
    ChangeQuestion(base, 1, 2, [](QABase &q) {
        q.Answers[1] = u"  пробелы по краям "_s;
        q.Answers[2] = u"'апостроф"_s;
        q.AuthorIndex = 9; // beyond the list: an empty cell, then none
    });
    ChangeQuestion(base, 1, 3, [](QABase &q) { q.Question = u"+7 — код какой страны?"_s; });
    ChangeQuestion(base, 15, 1, [](QABase &q) { q.TopicIndex = 0; });

    QTemporaryDir dir;
    const QString csvPath = dir.filePath(u"Моя база.csv"_s);
    // FileResult converts to true on success and carries Reason for the failure message.
    const FileResult written = WriteBaseCsv(csvPath, base);
    ASSERT_TRUE(written) << written.Reason.toStdString();
    QByteArray csv;
    const FileResult read = ReadCsvFile(csvPath, csv);
    ASSERT_TRUE(read) << read.Reason.toStdString();
    // Export writes a UTF-8 byte-order mark, the English header and CRLF line ends.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"
                               "level,topic,question,right answer,"
                               "wrong answer 1,wrong answer 2,wrong answer 3,author\r\n"));
    // Nothing a spreadsheet program would run as a formula.
    EXPECT_FALSE(csv.contains(",=")) << csv.toStdString();
    // The answer "-40" must be guarded as well, so that no cell begins with a minus sign.
    EXPECT_FALSE(csv.contains(",-")) << csv.toStdString();

    // import, then build the source it writes
    QuestionBase imported;
    QList<SourceDiagnostic> errors;
    ASSERT_TRUE(ParseBaseCsv(csv, csvPath, CsvTitle(csvPath), imported, errors)) << Listed(errors);
    const QString folder = dir.filePath(u"source"_s);
    const FileResult source = WriteBaseSource(folder, imported);
    ASSERT_TRUE(source) << source.Reason.toStdString();
    QuestionBase built;
    ASSERT_TRUE(ReadBaseSource(folder, built, errors)) << Listed(errors);

    // The title comes from the CSV file's name and passes through the written source unchanged.
    EXPECT_EQ(built.Title(), u"Моя база"_s);
    // For every level the counts must match before each question is compared; topics and authors
    // are compared by name, because import may number them differently from the original base.
    for (int level = 1; level <= LevelCount; ++level) {
        ASSERT_EQ(built.LevelQuestionCount[level], base.LevelQuestionCount[level]) << "level " << level;
        for (qint32 k = 1; k <= base.LevelQuestionCount[level]; ++k) {
            SCOPED_TRACE(u"level %1, question %2"_s.arg(level).arg(k).toStdString());
            const QABase was = base.LevelPools[level].At(k);
            const QABase is = built.LevelPools[level].At(k);
            EXPECT_EQ(is.Question, was.Question);
            EXPECT_EQ(is.Answers, was.Answers);
            EXPECT_EQ(NameOf(built.TopicNames, built.TopicCount, is.TopicIndex),
                      NameOf(base.TopicNames, base.TopicCount, was.TopicIndex));
            EXPECT_EQ(NameOf(built.AuthorNames, built.AuthorCount, is.AuthorIndex),
                      NameOf(base.AuthorNames, base.AuthorCount, was.AuthorIndex));
        }
    }
}
