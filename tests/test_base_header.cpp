// SPDX-License-Identifier: GPL-3.0-or-later
// The header of a base, read the same way by the loader and by the player-name
// dialog: the title up to the first separator through the codec, the counts of
// line 5 with missing levels at 0, and for a header that cannot be read the
// kind of failure, its line and the level it concerns.
#include "base_header.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Five header lines with the given title field and counts line.
QList<QByteArray> Header(const QString &title, const QByteArray &counts)
{
    return {TextCodec::EncodeText(title).value() + TextCodec::Separator + "tail", Enc("0"), Enc("0"), Enc("0"),
            counts};
}

} // namespace

TEST(BaseHeader, CountsOfLineFive)
{
    const struct
    {
        const char *what;
        QByteArray counts;
        std::array<qint32, 3> first; // levels 1..3
        qint32 level15;
        qint64 total;
    } cases[] = {
        {"fifteen counts", "1\x13" "2\x13" "3\x13" "4\x13" "5\x13" "6\x13" "7\x13" "8\x13" "9\x13" "10\x13" "11\x13"
                           "12\x13" "13\x13" "14\x13" "15",
         {1, 2, 3}, 15, 120},
        {"fewer than fifteen", "120\x13" "7", {120, 7, 0}, 0, 127},
        {"an empty field", "5\x13\x13" "9", {5, 0, 9}, 0, 14},
        {"empty line", "", {0, 0, 0}, 0, 0},
        {"large counts", "2147483647\x13" "2147483647", {2147483647, 2147483647, 0}, 0, 4294967294LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const NameLines names : {NameLines::Parse, NameLines::PassOver}) {
            BaseHeader header;
            const FileResult read = ParseBaseHeader(Header(u"Вопросы редакции"_s, c.counts), header, names);
            ASSERT_TRUE(read) << read.Reason.toStdString();
            EXPECT_EQ(header.Title(), u"Вопросы редакции"_s);
            for (int level = 1; level <= 3; ++level)
                EXPECT_EQ(header.LevelQuestionCount[level], c.first[level - 1]);
            EXPECT_EQ(header.LevelQuestionCount[15], c.level15);
            EXPECT_EQ(header.LevelQuestionCount[0], 0);
            EXPECT_EQ(header.TotalQuestions(), c.total);
        }
    }
}

TEST(BaseHeader, RefusesWhatTheLoaderRefuses)
{
    using enum FileFailure;
    const struct
    {
        const char *what;
        QList<QByteArray> lines;
        FileFailure failure;
        int line;
        int level; // the field of the counts line, for the player's message
    } cases[] = {
        {"sixteen counts", Header(u"T"_s, QByteArray("1\x13").repeated(15) + "1"), TooManyFields, 5, 0},
        {"a letter among the counts", Header(u"T"_s, "1\x13x"), BadNumber, 5, 2},
        {"an encoded count", Header(u"T"_s, Enc("12")), BadNumber, 5, 1},
        {"beyond 32 bits", Header(u"T"_s, "2147483648"), BadNumber, 5, 1},
        {"beyond 32 bits at level 3", Header(u"T"_s, "1\x13\x13" "2147483648"), BadNumber, 5, 3},
        {"ends before line 5", {Enc("T"), Enc("0"), Enc("0"), Enc("0")}, EndsEarly, 5, 0},
        {"ends after line 1", {Enc("T")}, EndsEarly, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The player-name dialog passes over the name lines; the refusals of
        // the counts line are the same either way.
        for (const NameLines names : {NameLines::Parse, NameLines::PassOver}) {
            BaseHeader header;
            const FileResult read = ParseBaseHeader(c.lines, header, names);
            EXPECT_EQ(read.Failure, c.failure);
            EXPECT_EQ(read.Line, c.line);
            EXPECT_EQ(read.Field, c.level);
            EXPECT_FALSE(read.Reason.isEmpty());
        }
    }

    // Broken name lines are the loader's to refuse; the dialog passes them over.
    const QList<QByteArray> badAuthors = {Enc("T"), Enc("0"), Enc("1a"), Enc("0"), "3"};
    BaseHeader header;
    const FileResult parsed = ParseBaseHeader(badAuthors, header);
    EXPECT_EQ(parsed.Failure, BadNumber);
    EXPECT_EQ(parsed.Line, 3);
    ASSERT_TRUE(ParseBaseHeader(badAuthors, header, NameLines::PassOver));
    EXPECT_EQ(header.TotalQuestions(), 3);
}

TEST(BaseHeader, ReadsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A whole base as the game writes it.
    QuestionBase base = MakeBase({2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3});
    base.TitleLine = TextCodec::EncodeText(u"Малая база"_s).value() + TextCodec::Separator + Enc("x");
    WriteFile(dir.filePath(u"Small.QA"_s), Serialized(base));
    BaseHeader header;
    FileResult read = ReadBaseHeader(dir.filePath(u"Small.QA"_s), header);
    ASSERT_TRUE(read) << read.Reason.toStdString();
    EXPECT_EQ(header.Title(), u"Малая база"_s);
    EXPECT_EQ(header.LevelQuestionCount, base.LevelQuestionCount);
    EXPECT_EQ(header.TotalQuestions(), 18);

    // Only the header is needed, whatever the lines end in.
    WriteFile(dir.filePath(u"Head.QA"_s), Enc("Head") + "\n" + Enc("0") + "\r" + Enc("0") + "\r\n" + Enc("0") +
                                                 "\r\n" + "4\x13" "5");
    read = ReadBaseHeader(dir.filePath(u"Head.QA"_s), header);
    ASSERT_TRUE(read) << read.Reason.toStdString();
    EXPECT_EQ(header.Title(), u"Head"_s);
    EXPECT_EQ(header.TotalQuestions(), 9);

    read = ReadBaseHeader(dir.filePath(u"Missing.QA"_s), header);
    EXPECT_EQ(read.Failure, FileFailure::Open);
    EXPECT_TRUE(read.Reason.contains(u"Missing.QA"_s)) << read.Reason.toStdString();
    EXPECT_FALSE(read.SystemText.isEmpty());

    WriteFile(dir.filePath(u"Short.QA"_s), Enc("Title") + "\r\n" + Enc("0") + "\r\n");
    read = ReadBaseHeader(dir.filePath(u"Short.QA"_s), header);
    EXPECT_EQ(read.Failure, FileFailure::EndsEarly);
}

TEST(BaseHeader, BaseFileNamesEndInQaInAnyCase)
{
    const struct { const char16_t *name; bool base; } cases[] = {
        {u"Base.QA", true}, {u"мой.qa", true}, {u"x.Qa", true}, {u".QA", true},
        {u"Base.QA.bak", false}, {u"QA", false}, {u"x.QAX", false}, {u"x_QA", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsBaseFileName(QStringView(c.name)), c.base) << QString::fromUtf16(c.name).toStdString();
}
