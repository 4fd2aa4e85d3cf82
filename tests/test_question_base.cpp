// SPDX-License-Identifier: GPL-3.0-or-later
// A base is read line by line into fifteen pools and written back byte for byte;
// every malformed file fails the load with a reason instead of crashing, and a
// failed rewrite leaves the previous file whole.
#include "question_base.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr char S = TextCodec::Separator;

class QuestionBaseTest : public ::testing::Test
{
protected:
    QString Path(const QString &name = u"Base.QA"_s) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Lines 1..5 of a hand-made base, then the question lines.
QByteArray Head(const QByteArray &counts, const QByteArray &authors = Enc("1") + S + Enc("A"),
                const QByteArray &topics = Enc("1") + S + Enc("T"))
{
    return Enc("Title") + "\r\n" + "\r\n" + authors + "\r\n" + topics + "\r\n" + counts + "\r\n";
}

QByteArray QuestionLine(const char *author = "1", const char *topic = "1")
{
    return Enc("Q?") + S + Enc("R") + S + Enc("W1") + S + Enc("W2") + S + Enc("W3") + S + Enc(author) + S + Enc(topic);
}

QByteArray Counts(int level1)
{
    QByteArray counts = QByteArray::number(level1);
    for (int i = 2; i <= LevelCount; ++i)
        counts += S + QByteArray("0");
    return counts;
}

} // namespace

TEST_F(QuestionBaseTest, ReadThenRewriteGivesIdenticalBytes)
{
    QuestionBase made = MakeBase({3, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12});
    // Bytes behind a separator in the title line are kept as they are.
    made.TitleLine += S + QByteArray("\x01\xFFraw tail");
    made.LeaderLine = Enc("Ann") + S + Enc("15") + S + Enc("1234");
    const QByteArray original = Serialized(made);
    WriteFile(Path(), original);

    QuestionBase base;
    ASSERT_TRUE(LoadQuestionBase(Path(), base));
    EXPECT_EQ(base.Title(), u"Проверочная база"_s);
    EXPECT_EQ(base.AuthorCount, 2);
    EXPECT_EQ(base.AuthorNames, made.AuthorNames);
    EXPECT_EQ(base.TopicNames, made.TopicNames);
    EXPECT_EQ(base.LevelQuestionCount, made.LevelQuestionCount);
    for (int level = 1; level <= LevelCount; ++level)
        EXPECT_EQ(base.LevelPools[level], made.LevelPools[level]) << level;

    ASSERT_TRUE(RewriteQuestionBase(Path(), base.TitleLine, base.LeaderLine, base));
    EXPECT_EQ(ReadFile(Path()), original);
}

TEST_F(QuestionBaseTest, WorkedExampleLayout)
{
    QuestionBase base = MakeBase({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const QByteArray bytes = Serialized(base);
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[2], Enc("2") + S + TextCodec::EncodeText(u"Редакция"_s).value() + S +
                            TextCodec::EncodeText(u"Гость"_s).value() + "\r");
    EXPECT_EQ(lines[4], Counts(1) + "\r");
    EXPECT_TRUE(lines[5].endsWith(QByteArray(S + Enc("2") + S + Enc("1") + "\r")));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(QuestionBaseTest, LeadingZerosAndEmptyFieldsReadAsNumbers)
{
    QByteArray counts = "01";
    for (int i = 2; i <= LevelCount; ++i)
        counts += S + QByteArray(i == 2 ? "" : "0");
    WriteFile(Path(), Head(counts, Enc("01") + S + Enc("A")) + QuestionLine("07", "") + "\r\n");

    QuestionBase base;
    ASSERT_TRUE(LoadQuestionBase(Path(), base));
    EXPECT_EQ(base.LevelQuestionCount[1], 1);
    EXPECT_EQ(base.LevelQuestionCount[2], 0);
    EXPECT_EQ(base.AuthorCount, 1);
    const QABase q = base.LevelPools[1].At(1);
    EXPECT_EQ(q.AuthorIndex, 7);
    EXPECT_EQ(q.TopicIndex, 0);
    EXPECT_EQ(q.Answers[1], u"R"_s);
    EXPECT_EQ(q.Answers[4], u"W3"_s);

    ASSERT_TRUE(RewriteQuestionBase(Path(), base.TitleLine, base.LeaderLine, base));
    const QList<QByteArray> lines = ReadFile(Path()).split('\n');
    EXPECT_EQ(lines[2], Enc("1") + S + Enc("A") + "\r");
    EXPECT_EQ(lines[4], Counts(1) + "\r");
    EXPECT_EQ(lines[5], QuestionLine("7", "0") + "\r");
}

TEST_F(QuestionBaseTest, EmptyBasesAndEmptyLines)
{
    // All counts 0: loads with no question lines; an empty question line is an empty record.
    WriteFile(Path(), Head(Counts(0)));
    QuestionBase base;
    EXPECT_TRUE(LoadQuestionBase(Path(), base));
    EXPECT_EQ(base.TotalQuestions(), 0);

    WriteFile(Path(), Head(Counts(1), QByteArray(), QByteArray()) + "\r\n");
    ASSERT_TRUE(LoadQuestionBase(Path(), base));
    EXPECT_EQ(base.AuthorCount, 0);
    EXPECT_EQ(base.LevelPools[1].At(1), QABase{});

    // Lines that end before their last fields: the missing texts are empty and
    // the numbers 0, and a rewrite writes every field.
    WriteFile(Path(), Head(Counts(3), QByteArray(), QByteArray()) + "\r\n" + Enc("Q?") + "\r\n" + Enc("Q?") + S +
                          Enc("R") + S + S + Enc("W2") + S + Enc("W3") + "\r\n");
    ASSERT_TRUE(LoadQuestionBase(Path(), base));
    EXPECT_EQ(base.LevelPools[1].At(2).Question, u"Q?"_s);
    EXPECT_EQ(base.LevelPools[1].At(3).Answers[4], u"W3"_s);
    ASSERT_TRUE(RewriteQuestionBase(Path(), base.TitleLine, base.LeaderLine, base));
    const QList<QByteArray> lines = ReadFile(Path()).split('\n');
    const QByteArray zeros = S + Enc("0") + S + Enc("0") + "\r";
    EXPECT_EQ(lines[5], QByteArray(4, S) + zeros);
    EXPECT_EQ(lines[6], Enc("Q?") + QByteArray(4, S) + zeros);
    EXPECT_EQ(lines[7], Enc("Q?") + S + Enc("R") + S + S + Enc("W2") + S + Enc("W3") + zeros);
}

TEST_F(QuestionBaseTest, MalformedFilesFailWithReasonAndLine)
{
    using enum FileFailure;
    QByteArray tooManyCounts = Counts(0) + S + "0";
    const struct { const char *name; QByteArray bytes; int line; FileFailure failure; } cases[] = {
        {"non-digit count", Head("1x"), 5, BadNumber},
        {"count beyond 32 bits", Head("2147483648"), 5, BadNumber},
        {"more than fifteen counts", Head(tooManyCounts), 5, TooManyFields},
        {"non-digit author count", Head(Counts(0), Enc("1a") + S + Enc("A")), 3, BadNumber},
        {"more authors than the count", Head(Counts(0), Enc("1") + S + Enc("A") + S + Enc("B")), 3, TooManyFields},
        {"huge topic count", Head(Counts(0), Enc("1") + S + Enc("A"), Enc("2000000000") + S + Enc("T")), 4, TooLarge},
        {"author index not a digit", Head(Counts(1)) + QuestionLine("x") + "\r\n", 6, BadNumber},
        {"topic index beyond 32 bits", Head(Counts(1)) + QuestionLine("1", "99999999999") + "\r\n", 6, BadNumber},
        {"separator after the topic index", Head(Counts(1)) + QuestionLine() + S + "\r\n", 6, BadNumber},
        {"fewer question lines than counted", Head(Counts(2)) + QuestionLine() + "\r\n", 7, EndsEarly},
        {"file ends before the counts", Enc("Title") + "\r\n\r\n", 3, EndsEarly},
        {"empty file", QByteArray(), 1, EndsEarly},
    };
    for (const auto &c : cases) {
        WriteFile(Path(), c.bytes);
        QuestionBase base;
        const FileResult result = LoadQuestionBase(Path(), base);
        EXPECT_EQ(result.Failure, c.failure) << c.name;
        EXPECT_FALSE(result.Reason.isEmpty()) << c.name;
        EXPECT_EQ(result.Line, c.line) << c.name << ": " << result.Reason.toStdString();
    }

    QuestionBase base;
    const FileResult missing = LoadQuestionBase(Path(u"Missing.QA"_s), base);
    EXPECT_EQ(missing.Failure, FileFailure::Open);
    EXPECT_TRUE(missing.Reason.contains(u"Missing.QA"_s));
    EXPECT_FALSE(missing.SystemText.isEmpty());
}

TEST_F(QuestionBaseTest, MissingNamesReadAsEmpty)
{
    WriteFile(Path(), Head(Counts(0), Enc("1") + S + Enc("A"), Enc("3") + S + Enc("T")));
    QuestionBase base;
    ASSERT_TRUE(LoadQuestionBase(Path(), base));
    EXPECT_EQ(base.TopicCount, 3);
    EXPECT_EQ(base.TopicNames, (QStringList{QString(), u"T"_s, QString(), QString()}));
}

TEST_F(QuestionBaseTest, HugeCountsDoNotExhaustMemory)
{
    QByteArray counts = "2147483647";
    for (int i = 2; i <= LevelCount; ++i)
        counts += S + QByteArray("2147483647");
    WriteFile(Path(), Head(counts) + QuestionLine() + "\r\n");
    QuestionBase base;
    const FileResult result = LoadQuestionBase(Path(), base);
    EXPECT_EQ(result.Failure, FileFailure::TooLarge);
    EXPECT_EQ(result.Line, 5); // refused at the counts, before anything is read
    EXPECT_TRUE(result.Reason.contains(u"at most %1"_s.arg(MaxBaseQuestions))) << result.Reason.toStdString();
}

TEST_F(QuestionBaseTest, ProgressPositions)
{
    EXPECT_EQ(ProgressPosition(0, 0), 0);
    // 250 questions: 100 at the 200th, beyond it afterwards (the gauge limits it).
    EXPECT_EQ(ProgressPosition(199, 250), 99);
    EXPECT_EQ(ProgressPosition(200, 250), 100);
    EXPECT_EQ(ProgressPosition(250, 250), 125);
    // 30 questions: steps of 3, ending at 90.
    EXPECT_EQ(ProgressPosition(1, 30), 3);
    EXPECT_EQ(ProgressPosition(30, 30), 90);
    EXPECT_EQ(ProgressPosition(1700, 1700), 100);

    QuestionBase made = MakeBase({100, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    WriteFile(Path(), Serialized(made));
    QList<qint64> seen;
    QuestionBase base;
    ASSERT_TRUE(LoadQuestionBase(Path(), base, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 250);
        seen.append(done);
    }));
    EXPECT_EQ(seen.size(), 250);
    EXPECT_EQ(seen.last(), 250);

    seen.clear();
    ASSERT_TRUE(RewriteQuestionBase(Path(), base.TitleLine, base.LeaderLine, base,
                                    [&](qint64 done, qint64) { seen.append(done); }));
    EXPECT_EQ(seen.size(), 250);
}

TEST_F(QuestionBaseTest, FailedRewriteLeavesPreviousFileWhole)
{
    QuestionBase base = MakeBase({5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const QByteArray original = Serialized(base);
    WriteFile(Path(), original);

    // A text the file cannot store makes the write fail half-way.
    ChangeQuestion(base, 3, 2, [](QABase &q) { q.Answers[3] = u"café"_s; });
    const FileResult result = RewriteQuestionBase(Path(), base.TitleLine, base.LeaderLine, base);
    EXPECT_EQ(result.Failure, FileFailure::Unstorable);
    EXPECT_TRUE(result.Reason.contains(u"Windows-1251"_s));
    EXPECT_EQ(ReadFile(Path()), original);

    const FileResult noFolder =
        RewriteQuestionBase(Path(u"no/such/folder/Base.QA"_s), base.TitleLine, base.LeaderLine, base);
    EXPECT_EQ(noFolder.Failure, FileFailure::Write);
    EXPECT_FALSE(noFolder.Reason.isEmpty());
    EXPECT_FALSE(noFolder.SystemText.isEmpty());
}

TEST_F(QuestionBaseTest, LinesPastThePromisedQuestionsSurviveARewrite)
{
    // The counts promise one question; the file holds more lines after it, in
    // every line-end form. A rewrite keeps them byte for byte after the ones
    // the game reads.
    const QByteArray extra = QuestionLine("1", "1");
    const struct { const char *what; QByteArray after; } cases[] = {
        {"more question lines", extra + "\r\n" + extra + "\r\n"},
        {"LF line ends and no final line end", extra + "\n" + extra},
        {"a lone CR and a blank line", extra + "\r" + "\r\n"},
    };
    for (const auto &c : cases) {
        WriteFile(Path(), Head(Counts(1)) + QuestionLine() + "\r\n" + c.after);
        QuestionBase base;
        ASSERT_TRUE(LoadQuestionBase(Path(), base)) << c.what;
        EXPECT_EQ(base.TotalQuestions(), 1) << c.what;
        EXPECT_EQ(base.UnreadLines, c.after) << c.what;
        ASSERT_TRUE(RewriteQuestionBase(Path(), base.TitleLine, base.LeaderLine, base)) << c.what;
        EXPECT_EQ(ReadFile(Path()), Head(Counts(1)) + QuestionLine() + "\r\n" + c.after) << c.what;
    }
}
